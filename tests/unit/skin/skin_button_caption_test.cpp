// The skin button's caption and focus rectangle, on a button whose pictures are missing so
// that it shows the button-face colour.
#include <algorithm>
#include <cstdlib>

#include "skin/skin_button.h"
#include "skin_test_support.h"

namespace {

constexpr UINT kMissing = 9999;  // no bitmap has this id
constexpr int kWidth = 90;
constexpr int kHeight = 30;
constexpr short kMargin = 4;

struct Box {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

int Brightness(std::uint32_t pixel) {
    return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
}

class SkinCaptionTest : public skin_test::SkinTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open());
        ASSERT_TRUE(button.Create(L"HEH", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  CRect(100, 100, 100 + kWidth, 100 + kHeight), &host, 3000));
        button.LoadSkin(kMissing, kMissing, kMissing, 0, kMargin);
        driver.RunUntilIdle();
    }

    // Caption pixels inside the focus rectangle's area, lighter or darker than the face.
    Box Caption(bool lighter) const {
        const int face = Brightness(skin_test::Opaque(GetSysColor(COLOR_BTNFACE)));
        Box box;
        for (int y = kMargin + 1; y < kHeight - kMargin - 1; ++y) {
            for (int x = kMargin + 1; x < kWidth - kMargin - 1; ++x) {
                int b = Brightness(driver.Pixel(button.m_hWnd, x, y));
                if (lighter ? b > face : b < face) {
                    box.Add(x, y);
                }
            }
        }
        return box;
    }

    // The caption pixel that stands out most from the face.
    std::uint32_t StrongestInk() const {
        const std::uint32_t face = skin_test::Opaque(GetSysColor(COLOR_BTNFACE));
        std::uint32_t strongest = face;
        for (int y = kMargin + 1; y < kHeight - kMargin - 1; ++y) {
            for (int x = kMargin + 1; x < kWidth - kMargin - 1; ++x) {
                std::uint32_t p = driver.Pixel(button.m_hWnd, x, y);
                if (std::abs(Brightness(p) - Brightness(face)) >
                    std::abs(Brightness(strongest) - Brightness(face))) {
                    strongest = p;
                }
            }
        }
        return strongest;
    }

    // Pixels on the focus rectangle's edge that are not the button face.
    int FocusEdgeMarks() const {
        const std::uint32_t face = skin_test::Opaque(GetSysColor(COLOR_BTNFACE));
        int marks = 0;
        for (int x = kMargin; x < kWidth - kMargin; ++x) {
            for (int y : {static_cast<int>(kMargin), kHeight - kMargin - 1}) {
                marks += driver.Pixel(button.m_hWnd, x, y) != face ? 1 : 0;
            }
        }
        return marks;
    }

    CxSkinButton button;
};

}  // namespace

TEST_F(SkinCaptionTest, AFocusedButtonShowsItsCaptionAndFocusRectangle) {
    button.SetFocus();
    driver.RunUntilIdle();
    EXPECT_GT(FocusEdgeMarks(), 0);
    EXPECT_TRUE(Caption(true).empty());
    Box text = Caption(false);
    ASSERT_FALSE(text.empty());
    // Left-aligned after the margin and the two-pixel inset, vertically centred.
    EXPECT_GE(text.left, kMargin + 2);
    EXPECT_LE(text.left, kMargin + 4);
    EXPECT_LE(std::abs((text.top + text.bottom) - (kHeight - 1)), 3);
    std::uint32_t ink = StrongestInk();
    EXPECT_LT(Brightness(ink), 150);  // black text
}

TEST_F(SkinCaptionTest, ADisabledButtonEmbossesItsCaptionWithoutFocusRectangle) {
    button.SetFocus();
    button.EnableWindow(FALSE);
    driver.RunUntilIdle();
    EXPECT_EQ(FocusEdgeMarks(), 0);
    Box light = Caption(true);
    Box grey = Caption(false);
    ASSERT_FALSE(light.empty());
    ASSERT_FALSE(grey.empty());
    // The grey caption lies one pixel up and to the left of the light one.
    EXPECT_EQ(light.right, grey.right + 1);
    EXPECT_EQ(light.bottom, grey.bottom + 1);
    EXPECT_GE(grey.left, kMargin + 1);
    // Grey, not black.
    EXPECT_GT(Brightness(StrongestInk()), 3 * 90);
}

TEST_F(SkinCaptionTest, APressedButtonShiftsItsCaptionAndAColourChangesIt) {
    Box resting = Caption(false);
    ASSERT_FALSE(resting.empty());
    POINT centre = ScreenPoint(button.m_hWnd, kWidth / 2, kHeight / 2);
    driver.Press(centre);
    Box pressed = Caption(false);
    EXPECT_EQ(pressed.left, resting.left + 1);
    EXPECT_EQ(pressed.top, resting.top + 1);
    driver.Release(centre);

    const COLORREF amber = RGB(232, 180, 56);
    EXPECT_EQ(button.SetTextColour(amber), GetSysColor(COLOR_BTNTEXT));
    button.Invalidate();
    driver.RunUntilIdle();
    Box coloured = Caption(false);
    EXPECT_EQ(coloured.left, resting.left);
    EXPECT_EQ(coloured.top, resting.top);
    std::uint32_t ink = StrongestInk();
    int r = static_cast<int>((ink >> 16) & 0xFF);
    int g = static_cast<int>((ink >> 8) & 0xFF);
    int b = static_cast<int>(ink & 0xFF);
    EXPECT_GT(r, g);
    EXPECT_GT(g, b + 40);
}
