// The resource module of the test program: bitmaps and an icon group made by the encoders.
#pragma once

#include "test_images.h"

enum TestResourceId : unsigned {
    kBitmap24BottomUp = 101,
    kBitmap24TopDown = 102,
    kBitmap32Alpha = 103,
    kBitmap32ZeroAlpha = 104,
    kBitmap16 = 105,
    kBitmapTruncated = 106,
    kIconGroup = 128,
    kIconGroupWithoutImages = 129,
};

constexpr int kDibWidth = 3;  // 9 or 6 bytes of pixels a row: padding matters
constexpr int kDibHeight = 4;
constexpr int kSmallIcon = 16;
constexpr int kBigIcon = 48;

// The colours the test bitmaps are made of, as stored.
StoredPixel OpaqueColourAt(int x, int y);
StoredPixel PremultipliedColourAt(int x, int y);
// The premultiplied pixel of each icon size.
std::uint32_t IconPixel(int size);
