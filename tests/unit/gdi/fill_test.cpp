#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tests/support/test_picture.h"

namespace {

TEST(FillRect, FillsTheHalfOpenRectangleWithTheOpaqueBrushColour) {
    TestPicture picture(10, 10, 0xFFFFFFFFu);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    const RECT rect{2, 3, 7, 5};
    ASSERT_TRUE(FillRect(picture.dc(), &rect, brush));
    DeleteObject(brush);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 3 && y < 5;
            EXPECT_EQ(picture.At(x, y), inside ? 0xFF000000u : 0xFFFFFFFFu) << x << "," << y;
        }
    }
}

TEST(FillRect, TakesASystemColourIndexPlusOneForABrush) {
    TestPicture picture(4, 4);
    const RECT rect{0, 0, 4, 4};
    ASSERT_TRUE(FillRect(picture.dc(), &rect, reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1)));
    EXPECT_EQ(picture.CountNot(0xFFFFFFE1u), 0);
    ASSERT_TRUE(FillRect(picture.dc(), &rect, GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(picture.CountNot(0xFFF0F0F0u), 0);
}

TEST(FillRect, TheHollowBrushPaintsNothingAndADeletedBrushFails) {
    TestPicture picture(4, 4, 0xFF123456u);
    const RECT rect{0, 0, 4, 4};
    EXPECT_TRUE(FillRect(picture.dc(), &rect, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    DeleteObject(brush);
    EXPECT_FALSE(FillRect(picture.dc(), &rect, brush));
    EXPECT_EQ(picture.CountNot(0xFF123456u), 0);
}

TEST(FrameRect, DrawsTheOnePixelEdgeOnly) {
    TestPicture picture(8, 8, 0xFFFFFFFFu);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    const RECT rect{1, 1, 6, 5};
    ASSERT_TRUE(FrameRect(picture.dc(), &rect, brush));
    DeleteObject(brush);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 6 && y >= 1 && y < 5;
            const bool edge = inside && (x == 1 || x == 5 || y == 1 || y == 4);
            EXPECT_EQ(picture.At(x, y), edge ? 0xFF0000FFu : 0xFFFFFFFFu) << x << "," << y;
        }
    }
}

TEST(DrawFocusRect, InvertsEveryOtherEdgePixelAndASecondCallRestores) {
    const RECT cases[] = {{2, 2, 12, 9}, {3, 3, 4, 10}, {1, 5, 9, 6}, {0, 0, 1, 1}};
    for (const RECT& rect : cases) {
        SCOPED_TRACE(testing::Message()
                     << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
        TestPicture picture(14, 12);
        picture.FillPattern(5);
        const std::vector<std::uint32_t> before = picture.Pixels();

        ASSERT_TRUE(DrawFocusRect(picture.dc(), &rect));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 14; ++x) {
                const bool inside =
                    x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                const bool edge = inside && (x == rect.left || x == rect.right - 1 ||
                                             y == rect.top || y == rect.bottom - 1);
                const bool dotted = edge && (x - rect.left + y - rect.top) % 2 == 0;
                const std::uint32_t was = before[y * 14 + x];
                EXPECT_EQ(picture.At(x, y), dotted ? (was ^ 0x00FFFFFFu) : was) << x << "," << y;
            }
        }

        ASSERT_TRUE(DrawFocusRect(picture.dc(), &rect));
        EXPECT_EQ(picture.Pixels(), before);
    }
}

TEST(PatBlt, FillsWithTheSelectedBrushInsideTheClip) {
    TestPicture picture(6, 6, 0xFFFFFFFFu);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    HGDIOBJ old = SelectObject(picture.dc(), brush);
    IntersectClipRect(picture.dc(), 0, 0, 3, 6);
    ASSERT_TRUE(PatBlt(picture.dc(), 1, 1, 4, 4, PATCOPY));
    SelectObject(picture.dc(), old);
    DeleteObject(brush);
    RECT box;
    EXPECT_EQ(picture.CountNot(0xFFFFFFFFu, &box), 2 * 4);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 3);
    EXPECT_EQ(picture.At(1, 1), 0xFF0A141Eu);
}

}  // namespace
