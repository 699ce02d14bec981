#include "skin/skin_frame.h"

#include "res/resource.h"

namespace {

constexpr int kTitleHeight = 39;
constexpr int kTitleLeftWidth = 200;
constexpr int kTitleRightWidth = 76;
constexpr int kBorder = 8;
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

}  // namespace

void GivePicture(CStatic& picture, UINT id) {
    CBitmap bitmap;
    if (bitmap.LoadBitmap(id)) {
        picture.SetBitmap(static_cast<HBITMAP>(bitmap.Detach()));
    }
}

void TileBitmap(CDC* dc, UINT id, int x0, int y0, int x1, int y1) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id)) {
        return;
    }
    BITMAP info{};
    bitmap.GetBitmap(&info);
    const int w = info.bmWidth;
    const int h = info.bmHeight;
    if (w <= 0 || h <= 0) {
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(dc);
    HGDIOBJ previous = memory.SelectObject(&bitmap);
    for (int x = x0; x < x1; x += w) {
        for (int y = y0; y < y1; y += h) {
            dc->BitBlt(x, y, w, h, &memory, 0, 0, SRCCOPY);
        }
    }
    memory.SelectObject(previous);
}

void TileFrame(CDC* dc, int width, int height) {
    TileBitmap(dc, IDB_TITLE_MIDDLE, kTitleLeftWidth, 0, width - kTitleRightWidth, kTitleHeight);
    TileBitmap(dc, IDB_FRAME_LEFT, 0, kTitleHeight, kBorder, height - kBorder);
    TileBitmap(dc, IDB_FRAME_RIGHT, width - kBorder, kTitleHeight, width, height - kBorder);
    TileBitmap(dc, IDB_FRAME_BOTTOM, kBorder, height - kBorder, width - kBorder, height);
}

void RedrawFrameEdges(CWnd* wnd, bool widthChanged, bool heightChanged) {
    CRect window;
    wnd->GetWindowRect(&window);
    const int width = window.Width();
    const int height = window.Height();
    if (widthChanged) {
        const CRect title(kTitleLeftWidth, 0, width, kTitleHeight);
        wnd->RedrawWindow(&title, nullptr, kRedrawNow);
    }
    if (heightChanged) {
        const CRect left(0, kBorder, kBorder, height);
        wnd->RedrawWindow(&left, nullptr, kRedrawNow);
    }
    const CRect bottom(kBorder, height - kBorder, width - kBorder, height);
    wnd->RedrawWindow(&bottom, nullptr, kRedrawNow);
    const CRect right(width - kBorder, kBorder, width, height);
    wnd->RedrawWindow(&right, nullptr, kRedrawNow);
}
