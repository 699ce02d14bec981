#include "tests/support/bitmap_pixels.h"

#include "platform/framework/gdi_wrappers.h"
#include "tests/support/test_picture.h"

Pixels BitmapPixels(HBITMAP bitmap) {
    Pixels pixels;
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) {
        return pixels;
    }
    TestPicture copy(info.bmWidth, info.bmHeight);
    HDC from = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(from, bitmap);
    BitBlt(copy.dc(), 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    SelectObject(from, old);
    DeleteDC(from);
    pixels.width = info.bmWidth;
    pixels.height = info.bmHeight;
    pixels.data = copy.Pixels();
    for (std::uint32_t& p : pixels.data) {
        p |= 0xFF000000u;
    }
    return pixels;
}

Pixels ResourcePixels(UINT id) {
    HBITMAP bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
    Pixels pixels = BitmapPixels(bitmap);
    DeleteObject(bitmap);
    return pixels;
}
