#include "skin/skinned_colours.h"

HBRUSH SkinnedCtlColor(CDC* dc, UINT type, HBRUSH defaultBrush, CBrush& background,
                       COLORREF backgroundColour) {
    if (type == CTLCOLOR_DLG) {
        if (!background.GetSafeHandle()) {
            background.CreateSolidBrush(backgroundColour);
        }
        return background;
    }
    if (type == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return defaultBrush;
}
