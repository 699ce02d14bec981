#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "test_resources.h"
#include "tests/support/test_picture.h"

namespace {

std::uint32_t Pixel(StoredPixel p) {
    return (static_cast<std::uint32_t>(p.a) << 24) | (p.r << 16) | (p.g << 8) | p.b;
}

std::uint32_t Expand5(std::uint8_t channel) {
    const std::uint32_t v = channel >> 3;
    return (v << 3) | (v >> 2);
}

// The pixels of a loaded bitmap, read back through a blit.
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectW(bitmap, sizeof description, &description);
    TestPicture copy(description.bmWidth, description.bmHeight, 0x12345678u);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(copy.dc(), 0, 0, description.bmWidth, description.bmHeight, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    return copy.Pixels();
}

struct DibCase {
    const char* name;
    UINT id;
    std::function<std::uint32_t(int x, int y)> expected;
};

TEST(LoadBitmap, DecodesStoredRowsIntoTopDownPixels) {
    const DibCase cases[] = {
        {"24-bit bottom-up", kBitmap24BottomUp,
         [](int x, int y) { return Pixel(OpaqueColourAt(x, y)); }},
        {"24-bit top-down", kBitmap24TopDown,
         [](int x, int y) { return Pixel(OpaqueColourAt(x, y)); }},
        {"32-bit with alpha", kBitmap32Alpha,
         [](int x, int y) { return Pixel(PremultipliedColourAt(x, y)); }},
        {"32-bit, alpha all zero", kBitmap32ZeroAlpha,
         [](int x, int y) { return Pixel(OpaqueColourAt(x, y)); }},
        {"16-bit 5-5-5", kBitmap16,
         [](int x, int y) {
             const StoredPixel p = OpaqueColourAt(x, y);
             return 0xFF000000u | (Expand5(p.r) << 16) | (Expand5(p.g) << 8) | Expand5(p.b);
         }},
    };
    for (const DibCase& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(c.id));
        ASSERT_NE(bitmap, nullptr);
        BITMAP description{};
        GetObjectW(bitmap, sizeof description, &description);
        EXPECT_EQ(description.bmWidth, kDibWidth);
        EXPECT_EQ(description.bmHeight, kDibHeight);
        const std::vector<std::uint32_t> pixels = PixelsOf(bitmap);
        for (int y = 0; y < kDibHeight; ++y) {
            for (int x = 0; x < kDibWidth; ++x) {
                EXPECT_EQ(pixels[y * kDibWidth + x], c.expected(x, y)) << x << "," << y;
            }
        }
        DeleteObject(bitmap);
    }
}

TEST(LoadBitmap, RefusesShortDataMissingIdsAndNames) {
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(kBitmapTruncated)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, L"NAMED"), nullptr);
}

TEST(LoadImage, GivesBitmapsLikeLoadBitmap) {
    auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCE(kBitmap24BottomUp),
                                                  IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelsOf(bitmap)[0], Pixel(OpaqueColourAt(0, 0)));
    DeleteObject(bitmap);
}

int WidthOf(cairo_surface_t* surface) {
    return surface != nullptr ? cairo_image_surface_get_width(surface) : -1;
}

TEST(LoadIcon, KeepsEverySizeAndPicksTheSmallestThatFits) {
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(kIconGroup));
    ASSERT_NE(icon, nullptr);
    using platform::gdi::IconSurface;
    EXPECT_EQ(WidthOf(IconSurface(icon, 0)), kBigIcon);
    EXPECT_EQ(WidthOf(IconSurface(icon, kSmallIcon)), kSmallIcon);
    EXPECT_EQ(WidthOf(IconSurface(icon, 8)), kSmallIcon);
    EXPECT_EQ(WidthOf(IconSurface(icon, 20)), kBigIcon);
    EXPECT_EQ(WidthOf(IconSurface(icon, 256)), kBigIcon);

    cairo_surface_t* big = IconSurface(icon, 0);
    cairo_surface_flush(big);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(big));
    EXPECT_EQ(pixels[0], IconPixel(kBigIcon));
}

TEST(LoadIcon, SharesOneIconPerIdThatDestroyIconLeavesAlone) {
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(kIconGroup));
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(kIconGroup)), icon);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_NE(platform::gdi::IconSurface(icon, 0), nullptr);

    auto own = static_cast<HICON>(
        LoadImageW(nullptr, MAKEINTRESOURCE(kIconGroup), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, icon);
    EXPECT_TRUE(DestroyIcon(own));
    EXPECT_EQ(platform::gdi::IconSurface(own, 0), nullptr);
    EXPECT_FALSE(DestroyIcon(own));
}

TEST(LoadIcon, AGroupWhoseImagesCannotBeReadGivesNoIcon) {
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(kIconGroupWithoutImages)), nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(4242)), nullptr);
}

}  // namespace
