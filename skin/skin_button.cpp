#include "skin/skin_button.h"

#include <cstdint>
#include <vector>

#include "platform/gdi/dib_info.h"

namespace {

constexpr int kCheckBoxKind = 2;
constexpr int kRadioKind = 4;
constexpr std::size_t kRunRoomStep = 40;
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

// The pixels of the bitmap selected into `source`, row by row, as 0x00RRGGBB.
std::vector<std::uint32_t> ReadPixels(HDC source, int width, int height) {
    std::vector<std::uint32_t> pixels;
    const BITMAPINFO info = TopDownInfo32(width, height);
    void* bits = nullptr;
    HDC copyDC = CreateCompatibleDC(source);
    HBITMAP copy = CreateDIBSection(copyDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy && bits) {
        HGDIOBJ old = SelectObject(copyDC, copy);
        BitBlt(copyDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
        SelectObject(copyDC, old);
        const auto* data = static_cast<const std::uint32_t*>(bits);
        pixels.reserve(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            pixels.push_back(data[i] & kWhite);
        }
    }
    if (copy) {
        DeleteObject(copy);
    }
    DeleteDC(copyDC);
    return pixels;
}

}  // namespace

BEGIN_MESSAGE_MAP(CxSkinButton, CButton)
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_MESSAGE(WM_SKINBTN_UNCHECK, OnUncheck)
END_MESSAGE_MAP()

CxSkinButton::CxSkinButton()
    : m_bChecked(false),
      m_nKind(0),
      m_bHover(false),
      m_bPressed(false),
      m_nMargin(0),
      m_crText(GetSysColor(COLOR_BTNTEXT)),
      m_hRgn(nullptr) {}

// The bitmaps delete their pictures and the tooltip its window; the region is the window's.
CxSkinButton::~CxSkinButton() = default;

void CxSkinButton::PreSubclassWindow() {
    DWORD buttonStyle = GetStyle() & 0xFFFF;
    if ((buttonStyle & 3) == 3) {
        m_nKind = kCheckBoxKind;
    } else if ((buttonStyle & 9) == 9) {
        m_nKind = kRadioKind;
    } else {
        m_nKind = 0;
    }
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

void CxSkinButton::LoadSkin(UINT normal, UINT down, UINT over, UINT mask, short margin) {
    for (CBitmap* bitmap : {&m_bmpNormal, &m_bmpDown, &m_bmpDisabled, &m_bmpMask, &m_bmpOver}) {
        bitmap->DeleteObject();
    }
    m_bmpNormal.LoadBitmap(normal);
    m_bmpDown.LoadBitmap(down);
    m_bmpOver.LoadBitmap(over);
    m_bmpDisabled.LoadBitmap(normal);
    m_nMargin = margin < 0 ? 0 : margin;
    if (mask == 0) {
        return;
    }
    m_bmpMask.LoadBitmap(mask);
    m_hRgn = RegionFromMask(&m_bmpMask);
    if (m_hRgn && !SetWindowRgn(m_hRgn, TRUE)) {
        // No window took it: it is still ours.
        ::DeleteObject(m_hRgn);
        m_hRgn = nullptr;
    }
    BITMAP info{};
    if (m_bmpMask.GetSafeHandle() && m_bmpMask.GetBitmap(&info)) {
        SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
}

HRGN CxSkinButton::RegionFromMask(CBitmap* mask) {
    BITMAP info{};
    if (!mask || !mask->GetSafeHandle() || !mask->GetBitmap(&info)) {
        return nullptr;
    }
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    CClientDC display(this);
    CDC memory;
    memory.CreateCompatibleDC(&display);
    HGDIOBJ old = memory.SelectObject(mask);
    std::vector<std::uint32_t> pixels = ReadPixels(memory, width, height);

    std::vector<RECT> runs;
    runs.reserve(kRunRoomStep);
    for (int y = 0; y < height && !pixels.empty(); ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (row[x] == kWhite) {
                continue;
            }
            int start = x;
            while (x + 1 < width && row[x + 1] != kWhite) {
                ++x;
            }
            if (runs.size() == runs.capacity()) {
                runs.reserve(runs.capacity() + kRunRoomStep);
            }
            runs.push_back(RECT{start, y, x + 1, y + 1});
        }
    }

    HRGN combined = ::CreateRectRgn(0, 0, 0, 0);
    for (const RECT& run : runs) {
        HRGN piece = ::CreateRectRgnIndirect(&run);
        ::CombineRgn(combined, combined, piece, RGN_OR);
        ::DeleteObject(piece);
    }
    memory.SelectObject(old);
    memory.DeleteDC();
    return combined;
}

void CxSkinButton::DrawSkinBitmap(CDC* dc, CBitmap* picture, const CRect& target) {
    const int width = target.Width();
    const int height = target.Height();
    CDC pictureDC;
    pictureDC.CreateCompatibleDC(dc);
    HGDIOBJ oldPicture = pictureDC.SelectObject(picture);
    if (!m_bmpMask.GetSafeHandle()) {
        dc->BitBlt(target.left, target.top, width, height, &pictureDC, 0, 0, SRCCOPY);
    } else {
        CDC maskDC;
        maskDC.CreateCompatibleDC(dc);
        HGDIOBJ oldMask = maskDC.SelectObject(&m_bmpMask);
        CDC bufferDC;
        bufferDC.CreateCompatibleDC(dc);
        CBitmap buffer;
        buffer.Attach(::CreateCompatibleBitmap(*dc, width, height));
        HGDIOBJ oldBuffer = bufferDC.SelectObject(&buffer);
        // Keep what is there where the mask is white, the picture where it is black.
        bufferDC.BitBlt(0, 0, width, height, dc, target.left, target.top, SRCCOPY);
        bufferDC.BitBlt(0, 0, width, height, &pictureDC, 0, 0, SRCINVERT);
        bufferDC.BitBlt(0, 0, width, height, &maskDC, 0, 0, SRCAND);
        bufferDC.BitBlt(0, 0, width, height, &pictureDC, 0, 0, SRCINVERT);
        dc->BitBlt(target.left, target.top, width, height, &bufferDC, 0, 0, SRCCOPY);
        bufferDC.SelectObject(oldBuffer);
        maskDC.SelectObject(oldMask);
    }
    pictureDC.SelectObject(oldPicture);
}

void CxSkinButton::DrawFace(CDC* dc, CBitmap* picture, const CRect& target) {
    if (picture->GetSafeHandle()) {
        DrawSkinBitmap(dc, picture, target);
    } else {
        ::FillRect(*dc, &target, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void CxSkinButton::DrawCaption(CDC* dc, const CString& caption, CRect area, COLORREF colour) {
    dc->SetTextColor(colour);
    dc->DrawText(caption, -1, &area, DT_SINGLELINE | DT_VCENTER);
}

void CxSkinButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    POINT cursor;
    if (m_bPressed && ::GetCapture() == m_hWnd && ::GetCursorPos(&cursor)) {
        HWND under = ::WindowFromPoint(cursor);
        bool pushed = (GetState() & BST_PUSHED) != 0;
        if (under == m_hWnd && !pushed) {
            SetState(TRUE);
            return;
        }
        if (under && under != m_hWnd && pushed) {
            SetState(FALSE);
            return;
        }
    }

    CDC dc(drawItem->hDC);
    CRect item(drawItem->rcItem);
    CRect text = item;
    text.DeflateRect(m_nMargin + 2, 0);
    CString caption;
    GetWindowText(caption);
    dc.SetBkMode(TRANSPARENT);

    const UINT state = drawItem->itemState;
    if (state & ODS_DISABLED) {
        DrawFace(&dc, &m_bmpDisabled, item);
        DrawCaption(&dc, caption, text, GetSysColor(COLOR_BTNHIGHLIGHT));
        text.OffsetRect(-1, -1);
        DrawCaption(&dc, caption, text, GetSysColor(COLOR_GRAYTEXT));
        return;
    }
    if ((state & ODS_SELECTED) || m_bChecked) {
        DrawFace(&dc, &m_bmpDown, item);
        text.OffsetRect(1, 1);
    } else if (m_bHover && m_bmpOver.GetSafeHandle() && m_bmpNormal.GetSafeHandle()) {
        DrawSkinBitmap(&dc, &m_bmpOver, item);
    } else {
        DrawFace(&dc, &m_bmpNormal, item);
    }
    if ((state & ODS_FOCUS) && m_nMargin > 0) {
        CRect focus = item;
        focus.DeflateRect(m_nMargin, m_nMargin);
        dc.DrawFocusRect(&focus);
    }
    DrawCaption(&dc, caption, text, m_crText);
}

void CxSkinButton::SetTooltip(LPCWSTR text) {
    if (m_tooltip.m_hWnd) {
        m_tooltip.UpdateTipText(text, this);
        return;
    }
    if (m_tooltip.Create(this, 0) && m_tooltip.AddTool(this, text)) {
        m_tooltip.Activate(TRUE);
    }
}

COLORREF CxSkinButton::SetTextColour(COLORREF colour) {
    COLORREF previous = m_crText;
    m_crText = colour;
    return previous;
}

void CxSkinButton::RelayToTooltip(UINT message, UINT flags, CPoint point) {
    if (!m_tooltip.m_hWnd) {
        return;
    }
    MSG msg{m_hWnd, message, flags, MAKELPARAM(point.x, point.y), 0, point};
    m_tooltip.RelayEvent(&msg);
}

bool CxSkinButton::IsUnderScreenPoint(CPoint screen) const {
    return ::WindowFromPoint(screen) == m_hWnd;
}

BOOL CxSkinButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CxSkinButton::OnMouseMove(UINT flags, CPoint point) {
    RelayToTooltip(WM_MOUSEMOVE, flags, point);
    if (m_bPressed && ::GetCapture() == m_hWnd) {
        CPoint screen = point;
        ClientToScreen(&screen);
        bool over = IsUnderScreenPoint(screen);
        bool pushed = (GetState() & BST_PUSHED) != 0;
        if (over != pushed) {
            SetState(over);
            Invalidate();
        }
    } else if (!m_bHover) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&track)) {
            m_bHover = true;
            Invalidate();
        }
    }
    CButton::OnMouseMove(flags, point);
}

void CxSkinButton::OnMouseLeave() {
    m_bHover = false;
    Invalidate();
}

void CxSkinButton::OnLButtonDown(UINT flags, CPoint point) {
    RelayToTooltip(WM_LBUTTONDOWN, flags, point);
    if (m_bHover) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_CANCEL | TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&track)) {
            m_bHover = false;
        }
    }
    CButton::OnLButtonDown(flags, point);
    m_bPressed = true;
}

void CxSkinButton::OnLButtonUp(UINT flags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_nKind != 0 && IsUnderScreenPoint(screen)) {
        SendMessage(BM_SETCHECK, m_nKind == kCheckBoxKind ? !m_bChecked : TRUE);
    }
    RelayToTooltip(WM_LBUTTONUP, flags, point);
    m_bPressed = false;
    CButton::OnLButtonUp(flags, point);
}

void CxSkinButton::OnLButtonDblClk(UINT flags, CPoint point) {
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CxSkinButton::OnKillFocus(CWnd* newFocus) {
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        m_bPressed = false;
    }
    CButton::OnKillFocus(newFocus);
}

void CxSkinButton::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_nKind != 0 && key == VK_SPACE) {
        SendMessage(BM_SETCHECK, m_nKind == kCheckBoxKind ? !m_bChecked : TRUE);
    }
    CButton::OnKeyDown(key, repeat, flags);
}

LRESULT CxSkinButton::OnSetCheck(WPARAM check, LPARAM) {
    m_bChecked = check != 0;
    if (m_nKind == 0) {
        m_bChecked = false;
    } else if (m_nKind == kRadioKind && m_bChecked) {
        UncheckRestOfGroup();
    }
    Invalidate(TRUE);
    return 0;
}

LRESULT CxSkinButton::OnGetCheck(WPARAM, LPARAM) {
    return m_bChecked ? 1 : 0;
}

LRESULT CxSkinButton::OnUncheck(WPARAM, LPARAM) {
    if (m_bChecked) {
        m_bChecked = false;
        Invalidate();
    }
    return 0;
}

void CxSkinButton::UncheckRestOfGroup() {
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) {
        return;
    }
    // A hidden or disabled button is skipped by the walk and never met again: stop when the
    // walk comes round to its first window instead.
    HWND first = nullptr;
    for (HWND next = ::GetNextDlgGroupItem(parent, m_hWnd, FALSE); next && next != m_hWnd;
         next = ::GetNextDlgGroupItem(parent, next, FALSE)) {
        if (next == first) {
            break;
        }
        if (!first) {
            first = next;
        }
        ::PostMessageW(next, WM_SKINBTN_UNCHECK, 0, 0);
    }
}
