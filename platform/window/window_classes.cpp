// The class registry with the built-in window classes.
#include <algorithm>
#include <cwctype>

#include "platform/gdi/gdi.h"
#include "platform/web/browser_window_proc.h"
#include "platform/web/web_browser_control.h"
#include "platform/window/built_in_controls.h"
#include "platform/window/common_controls.h"
#include "platform/window/dialog_state.h"
#include "platform/window/window_model.h"

namespace platform::wm {

void RegisterBuiltInClasses() {
    auto& classes = TheModel().classes;
    if (!classes.empty()) {
        return;
    }
    classes[kButtonClass] = WindowClass{kButtonClass, CS_DBLCLKS, ButtonProc(), nullptr};
    classes[kStaticClass] = WindowClass{kStaticClass, 0, StaticProc(), nullptr};
    classes[kTooltipClass] = WindowClass{kTooltipClass, 0, TooltipProc(), nullptr};
    classes[kDialogClass] = WindowClass{kDialogClass, 0, DialogClassProc(), nullptr};
    classes[platform::web::kWebBrowserClass] =
        WindowClass{platform::web::kWebBrowserClass, 0, platform::web::WebBrowserProc(), nullptr};
}

const WindowClass* FindClass(const std::wstring& name) {
    auto& classes = TheModel().classes;
    for (auto& [key, cls] : classes) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); })) {
            return &cls;
        }
    }
    return nullptr;
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        return FALSE;
    }
    RegisterBuiltInClasses();
    return TRUE;
}
