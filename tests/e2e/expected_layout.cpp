#include "tests/e2e/expected_layout.h"

#include <stdexcept>

#include "platform/gdi/gdi_internal.h"
#include "platform/resources/resources.h"
#include "res/resource.h"

namespace e2e {

Point CentredBackgroundOrigin(int screenWidth, int screenHeight) {
    const DialogTemplate* dialog = FindDialogTemplate(IDD_BACKGROUND);
    if (dialog == nullptr) {
        throw std::runtime_error("the background window's dialog template is missing");
    }
    const SIZE units = platform::gdi::DialogBaseUnits(dialog->fontFace, dialog->pointSize);
    const int width = dialog->cx * units.cx / 4;
    const int height = dialog->cy * units.cy / 8;
    return {screenWidth / 2 - width / 2, screenHeight / 2 - height / 2};
}

}  // namespace e2e
