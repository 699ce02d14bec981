// Returns the model to its first state between tests.
#include "platform/window/model_reset.h"

#include "platform/window/window_model.h"

namespace platform::wm {

void ResetModel() {
    Model& m = TheModel();
    for (HWND top : std::vector<HWND>(m.topLevels)) {
        if (Find(top)) {
            DestroyWindow(top);
        }
    }
    auto classes = std::move(m.classes);
    m = Model{};
    m.classes = std::move(classes);
}

}  // namespace platform::wm
