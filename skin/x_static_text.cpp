#include "skin/x_static_text.h"

namespace {

constexpr COLORREF kSkinAmber = RGB(232, 180, 56);

}  // namespace

BEGIN_MESSAGE_MAP(CxStaticText, CStatic)
ON_WM_PAINT()
ON_WM_ENABLE()
END_MESSAGE_MAP()

CxStaticText::CxStaticText() : m_crText(GetSysColor(COLOR_BTNTEXT)) {}

void CxStaticText::SetText(LPCWSTR text) {
    SetWindowText(text);
    // With no background of its own, the new text would land on the old one.
    RepaintOverFreshPicture();
}

COLORREF CxStaticText::ApplySkinColour() {
    COLORREF previous = m_crText;
    m_crText = kSkinAmber;
    Invalidate(FALSE);
    return previous;
}

void CxStaticText::OnPaint() {
    CPaintDC dc(this);
    CString text;
    GetWindowText(text);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    if (HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT)) {
        dc.SelectObject(font);
    }
    const UINT length = static_cast<UINT>(text.GetLength());
    if (IsWindowEnabled()) {
        dc.SetTextColor(m_crText);
        dc.ExtTextOut(0, 0, ETO_CLIPPED, &client, text, length, nullptr);
        return;
    }
    dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.ExtTextOut(0, 0, ETO_CLIPPED, &client, text, length, nullptr);
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc.ExtTextOut(-1, -1, ETO_CLIPPED, &client, text, length, nullptr);
}

void CxStaticText::OnEnable(BOOL) {
    RepaintOverFreshPicture();
}

void CxStaticText::RepaintOverFreshPicture() {
    if (CWnd* parent = GetParent()) {
        CRect area;
        GetWindowRect(&area);
        parent->ScreenToClient(&area);
        parent->InvalidateRect(&area, FALSE);
    }
    Invalidate(FALSE);
}
