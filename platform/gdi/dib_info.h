// The header of a 32-bit top-down DIB, its rows in reading order: what code that reads or
// writes a DIB section's pixels directly asks CreateDIBSection for.
#pragma once

#include "platform/gdi/gdi.h"

inline BITMAPINFO TopDownInfo32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
