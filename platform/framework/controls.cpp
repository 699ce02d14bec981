#include "platform/framework/controls.h"

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) {
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result) {
        *result = TRUE;
    }
    return TRUE;
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    return CreateEx(0, kTooltipClass, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, RECT{0, 0, 0, 0},
                    parent, 0);
}

namespace {

// The tool record of a control that is its own tool.
TOOLINFOW ToolOf(CWnd* tool, LPCWSTR text) {
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND;
    info.hwnd = tool->GetParent() ? tool->GetParent()->m_hWnd : tool->m_hWnd;
    info.uId = reinterpret_cast<UINT_PTR>(tool->m_hWnd);
    info.lpszText = const_cast<LPWSTR>(text);
    return info;
}

}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* tool, LPCWSTR text) {
    if (!tool) {
        return FALSE;
    }
    TOOLINFOW info = ToolOf(tool, text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* tool) {
    if (!tool) {
        return;
    }
    TOOLINFOW info = ToolOf(tool, text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
