// The common controls the launcher uses: the tooltip control.
#pragma once

#include "platform/types.h"

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_SUBCLASS = 0x0010;

struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
};
using TOOLINFO = TOOLINFOW;

namespace platform::wm {

// Delays of the tooltip, as a person sees them.
constexpr UINT kTooltipInitialDelayMs = 500;
constexpr UINT kTooltipAutoPopMs = 5000;

}  // namespace platform::wm
