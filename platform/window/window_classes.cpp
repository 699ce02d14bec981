// The class registry: the built-in window classes and those the rest of the platform offers.
#include <algorithm>
#include <cwctype>

#include "platform/gdi/gdi.h"
#include "platform/window/built_in_controls.h"
#include "platform/window/common_controls.h"
#include "platform/window/dialog_state.h"
#include "platform/window/window_model.h"
#include "platform/window/window_queries.h"

namespace platform::wm {

void RegisterBuiltInClasses() {
    auto& classes = TheModel().classes;
    if (classes.contains(kDialogClass)) {
        return;
    }
    classes[kButtonClass] = WindowClass{kButtonClass, CS_DBLCLKS, ButtonProc(), nullptr};
    classes[kStaticClass] = WindowClass{kStaticClass, 0, StaticProc(), nullptr};
    classes[kTooltipClass] = WindowClass{kTooltipClass, 0, TooltipProc(), nullptr};
    classes[kDialogClass] = WindowClass{kDialogClass, 0, DialogClassProc(), nullptr};
}

void RegisterSystemClass(const wchar_t* name, UINT style, WNDPROC proc) {
    TheModel().classes[name] = WindowClass{name, style, proc, nullptr};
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
