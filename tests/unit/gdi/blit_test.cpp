#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "tests/support/test_picture.h"

namespace {

struct RopCase {
    const char* name;
    DWORD rop;
    std::uint32_t expected;
};

// Destination 0xFF12F0A5, source 0xFF3C0FFF, selected brush RGB(1, 2, 3).
const RopCase kRopCases[] = {
    {"SRCCOPY", SRCCOPY, 0xFF3C0FFFu},     {"SRCPAINT", SRCPAINT, 0xFF3EFFFFu},
    {"SRCAND", SRCAND, 0xFF1000A5u},       {"SRCINVERT", SRCINVERT, 0xFF2EFF5Au},
    {"DSTINVERT", DSTINVERT, 0xFFED0F5Au}, {"PATCOPY", PATCOPY, 0xFF010203u},
    {"PATINVERT", PATINVERT, 0xFF13F2A6u}, {"BLACKNESS", BLACKNESS, 0xFF000000u},
    {"WHITENESS", WHITENESS, 0xFFFFFFFFu},
};

TEST(BitBlt, EachRasterOperationCombinesPixelsExactly) {
    for (const RopCase& c : kRopCases) {
        SCOPED_TRACE(c.name);
        TestPicture dst(4, 3, 0xFF12F0A5u);
        TestPicture src(4, 3, 0xFF3C0FFFu);
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        HGDIOBJ old = SelectObject(dst.dc(), brush);
        ASSERT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 1, src.dc(), 0, 0, c.rop));
        SelectObject(dst.dc(), old);
        DeleteObject(brush);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool inside = y == 1 && (x == 1 || x == 2);
                EXPECT_EQ(dst.At(x, y), inside ? c.expected : 0xFF12F0A5u) << x << "," << y;
            }
        }
    }
}

TEST(BitBlt, InvertAndMaskShowThePictureWhereTheMaskIsBlackOnly) {
    TestPicture dst(16, 8);
    TestPicture picture(16, 8);
    TestPicture mask(16, 8, 0xFFFFFFFFu);
    dst.FillPattern(1);
    picture.FillPattern(2);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            if ((x + 2 * y) % 5 < 2) {
                mask.Set(x, y, 0xFF000000u);
            }
        }
    }
    const std::vector<std::uint32_t> before = dst.Pixels();

    BitBlt(dst.dc(), 0, 0, 16, 8, picture.dc(), 0, 0, SRCINVERT);
    BitBlt(dst.dc(), 0, 0, 16, 8, mask.dc(), 0, 0, SRCAND);
    BitBlt(dst.dc(), 0, 0, 16, 8, picture.dc(), 0, 0, SRCINVERT);

    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool shown = mask.At(x, y) == 0xFF000000u;
            EXPECT_EQ(dst.At(x, y), shown ? picture.At(x, y) : before[y * 16 + x]) << x << "," << y;
        }
    }
}

TEST(BitBlt, KeepsExactColoursIncludingPureBlack) {
    TestPicture src(8, 8, 0xFF000000u);
    src.Set(3, 3, 0xFFFF00FFu);
    src.Set(4, 3, 0xFF010101u);
    TestPicture dst(8, 8, 0xFFFFFFFFu);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Pixels(), src.Pixels());
    EXPECT_EQ(dst.CountNot(0xFF000000u), 2);
}

TEST(BitBlt, StaysInsideTheClipRegionOfTheDestination) {
    TestPicture dst(20, 20, 0xFFFFFFFFu);
    TestPicture src(20, 20, 0xFF0000FFu);
    HRGN left = CreateRectRgn(2, 2, 6, 18);
    HRGN right = CreateRectRgn(12, 4, 16, 8);
    CombineRgn(left, left, right, RGN_OR);
    EXPECT_EQ(SelectClipRgn(dst.dc(), left), COMPLEXREGION);
    DeleteObject(left);
    DeleteObject(right);

    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 14, 20, src.dc(), 0, 0, SRCCOPY));

    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inClip =
                (x >= 2 && x < 6 && y >= 2 && y < 18) || (x >= 12 && x < 14 && y >= 4 && y < 8);
            EXPECT_EQ(dst.At(x, y), inClip ? 0xFF0000FFu : 0xFFFFFFFFu) << x << "," << y;
        }
    }
}

TEST(BitBlt, ASurfaceDcDrawsFromItsOriginAndOnlyInsideItsClip) {
    TestPicture target(30, 20, 0xFFFFFFFFu);
    TestPicture src(10, 10, 0xFF00FF00u);
    const cairo_rectangle_int_t visible{12, 6, 5, 100};
    cairo_region_t* clip = cairo_region_create_rectangle(&visible);
    HDC dc = platform::gdi::CreateSurfaceDC(platform::gdi::BitmapSurface(target.bitmap()),
                                            POINT{10, 5}, clip);
    cairo_region_destroy(clip);
    ASSERT_NE(dc, nullptr);

    ASSERT_TRUE(BitBlt(dc, 0, 0, 10, 10, src.dc(), 0, 0, SRCCOPY));
    platform::gdi::ReleaseSurfaceDC(dc);

    RECT box;
    EXPECT_EQ(target.CountNot(0xFFFFFFFFu, &box), 5 * 9);
    EXPECT_EQ(box.left, 12);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 17);
    EXPECT_EQ(box.bottom, 15);
}

TEST(BitBlt, ReadsTheSourceBeforeWritingWhenBothAreOnePicture) {
    TestPicture picture(12, 6);
    picture.FillPattern(3);
    const std::vector<std::uint32_t> before = picture.Pixels();
    ASSERT_TRUE(BitBlt(picture.dc(), 1, 1, 11, 5, picture.dc(), 0, 0, SRCCOPY));
    for (int y = 1; y < 6; ++y) {
        for (int x = 1; x < 12; ++x) {
            EXPECT_EQ(picture.At(x, y), before[(y - 1) * 12 + (x - 1)]) << x << "," << y;
        }
    }
}

TEST(BitBlt, LeavesPixelsWhoseSourceLiesOutsideTheSourcePicture) {
    TestPicture src(4, 4, 0xFF00FF00u);
    TestPicture dst(8, 8, 0xFFFFFFFFu);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), -2, -2, SRCCOPY));
    RECT box;
    EXPECT_EQ(dst.CountNot(0xFFFFFFFFu, &box), 16);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 2);
}

TEST(BitBlt, FollowsTheViewportOrigin) {
    TestPicture src(2, 2, 0xFF00FF00u);
    TestPicture dst(10, 10, 0xFFFFFFFFu);
    SetViewportOrgEx(dst.dc(), 5, 3, nullptr);
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 2, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(6, 4), 0xFF00FF00u);
    EXPECT_EQ(dst.At(7, 5), 0xFF00FF00u);
    EXPECT_EQ(dst.CountNot(0xFFFFFFFFu), 4);
}

TEST(BitBlt, RefusesDeletedDcs) {
    TestPicture dst(4, 4);
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 4, 4, gone, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(gone, 0, 0, 4, 4, dst.dc(), 0, 0, SRCCOPY));
}

TEST(StretchBlt, RepeatsSourcePixelsWhenEnlarging) {
    TestPicture src(2, 2);
    src.FillPattern(4);
    TestPicture dst(4, 4, 0xFFFFFFFFu);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(dst.At(x, y), src.At(x / 2, y / 2)) << x << "," << y;
        }
    }
}

TEST(AlphaBlend, CompositesPremultipliedSourceOverTheDestination) {
    TestPicture src(2, 1, 0x00000000u);
    src.Set(0, 0, 0x80800000u);  // half-transparent red, premultiplied
    TestPicture dst(2, 1, 0xFF0000FFu);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 2, 1, blend));
    EXPECT_EQ(dst.At(0, 0), 0xFF80007Fu);
    EXPECT_EQ(dst.At(1, 0), 0xFF0000FFu);
}

}  // namespace
