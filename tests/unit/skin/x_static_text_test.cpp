// The skin's text label over a picture.
#include "skin/x_static_text.h"
#include "res/resource.h"
#include "skin/skin_button.h"
#include "skin_test_support.h"

namespace {

constexpr POINT kAt{100, 200};
// The label's box: 120x16 at 100,200 in the host's client area.
constexpr int kWidth = 120;
constexpr int kHeight = 16;
constexpr COLORREF kAmber = RGB(232, 180, 56);
// Long enough to overrun 120 px, so the cut at the right edge shows.
constexpr wchar_t kLongText[] = L"Welcome back, traveller of the long road";

// The bounding box of matching pixels; the initial 1 << 20 and -1 make the first match set all
// four sides, and with count 0 the sides mean nothing.
struct Extent {
    int count = 0;
    int left = 1 << 20;
    int right = -1;
    int top = 1 << 20;
    int bottom = -1;
};

class SkinLabelTest : public skin_test::SkinTest {
protected:
    // Only the host is opened here; each test creates its label with its own alignment and text.
    void SetUp() override { ASSERT_TRUE(host.Open()); }

    void CreateLabel(DWORD align, const wchar_t* text = kLongText) {
        ASSERT_TRUE(label.Create(text, WS_CHILD | WS_VISIBLE | align,
                                 CRect(kAt.x, kAt.y, kAt.x + kWidth, kAt.y + kHeight), &host,
                                 IDC_CHAT_NOTICE));
        driver.RunUntilIdle();
    }

    // Where pixels of exactly `colour` lie, in the label's coordinates, over the label and a
    // band of the picture around it.
    Extent Find(COLORREF colour) const {
        return FindWhere([colour](std::uint32_t pixel, std::uint32_t) {
            return pixel == skin_test::Opaque(colour);
        });
    }
    // Where the picture no longer shows.
    Extent Ink() const {
        return FindWhere(
            [](std::uint32_t pixel, std::uint32_t picture) { return pixel != picture; });
    }

    template <class Test>
    Extent FindWhere(Test test) const {
        Extent e;
        // Scans the label plus 8 px above, below and left, and 60 px to its right, comparing
        // against the picture shifted by kAt into label coordinates.
        for (int y = -8; y < kHeight + 8; ++y) {
            for (int x = -8; x < kWidth + 60; ++x) {
                if (test(driver.Pixel(label.m_hWnd, x, y),
                         skin_test::PictureAt(kAt.x + x, kAt.y + y))) {
                    ++e.count;
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                }
            }
        }
        return e;
    }

    CxStaticText label;
};

}  // namespace

TEST_F(SkinLabelTest, DrawsFromItsLeftEdgeWhateverItsAlignmentAndIsCutAtItsRightEdge) {
    // Each pass destroys the label and repaints the host, so the next alignment is drawn over a
    // fresh picture.
    for (DWORD align : {SS_LEFT, SS_CENTER, SS_RIGHT}) {
        SCOPED_TRACE(::testing::Message() << "alignment " << align);
        CreateLabel(align);
        EXPECT_GT(Find(GetSysColor(COLOR_BTNTEXT)).count, 0);
        // The text starts at the top-left corner and runs to the right edge, and the picture
        // around the label is untouched.
        Extent ink = Ink();
        ASSERT_GT(ink.count, 0);
        // Ink starts in the first two columns and the top 5 rows, and ends within 4 px of the
        // right edge but never past it, for all three alignments.
        EXPECT_GE(ink.left, 0);
        EXPECT_LE(ink.left, 1);
        EXPECT_GE(ink.top, 0);
        EXPECT_LE(ink.top, 4);
        EXPECT_LT(ink.right, kWidth);
        EXPECT_GE(ink.right, kWidth - 4);
        EXPECT_LT(ink.bottom, kHeight);
        label.DestroyWindow();
        host.Invalidate();
        driver.RunUntilIdle();
    }
}

TEST_F(SkinLabelTest, TurnsAmberWithTheSkinColour) {
    CreateLabel(SS_LEFT, L"Wanderer");
    EXPECT_GT(Find(GetSysColor(COLOR_BTNTEXT)).count, 0);
    EXPECT_EQ(Find(kAmber).count, 0);
    // Returns the colour used until now, the system button text colour, and switches the label to
    // amber.
    EXPECT_EQ(label.ApplySkinColour(), GetSysColor(COLOR_BTNTEXT));
    driver.RunUntilIdle();
    EXPECT_EQ(label.m_crText, kAmber);
    EXPECT_EQ(Find(GetSysColor(COLOR_BTNTEXT)).count, 0);
    EXPECT_GT(Find(kAmber).count, 0);
}

// The label has no background: a new text goes over a fresh picture, not over the old text.
TEST_F(SkinLabelTest, ANewTextReplacesTheOldOverAFreshPicture) {
    CreateLabel(SS_LEFT, L"i");
    const Extent short_ = Ink();
    label.SetText(L"MMMM");
    driver.RunUntilIdle();
    const Extent wide = Ink();
    EXPECT_GT(wide.right, short_.right);
    wchar_t text[16] = L"";
    GetWindowTextW(label.m_hWnd, text, 16);
    EXPECT_STREQ(text, L"MMMM");

    label.SetText(L"i");
    driver.RunUntilIdle();
    const Extent again = Ink();
    // Same count and right edge as the first "i": nothing of "MMMM" is left behind.
    EXPECT_EQ(again.count, short_.count);
    EXPECT_EQ(again.right, short_.right);
}

TEST_F(SkinLabelTest, ADisabledLabelIsEmbossedOverAFreshPicture) {
    CreateLabel(SS_LEFT, L"Wanderer");
    const int paintsBefore = host.Paints();
    label.EnableWindow(FALSE);
    driver.RunUntilIdle();
    // Disabling must repaint the host, so the embossed text lands on fresh picture.
    EXPECT_GT(host.Paints(), paintsBefore);
    EXPECT_EQ(Find(GetSysColor(COLOR_BTNTEXT)).count, 0);
    Extent light = Find(GetSysColor(COLOR_BTNHIGHLIGHT));
    Extent grey = Find(GetSysColor(COLOR_GRAYTEXT));
    ASSERT_GT(light.count, 0);
    ASSERT_GT(grey.count, 0);
    // The light copy lies one pixel right of the grey copy.
    EXPECT_EQ(light.right, grey.right + 1);
    EXPECT_GE(grey.left, -1);
}

TEST_F(SkinLabelTest, PressesGoThroughTheLabelToWhatIsBeneath) {
    CxSkinButton button;
    // A skin button under the label's left end, with no skin loaded.
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE,
                              CRect(kAt.x, kAt.y, kAt.x + 40, kAt.y + 30), &host, 3100));
    CreateLabel(SS_LEFT);
    // 10,8 in the label is also inside the button, which must get the click.
    driver.Click(ScreenPoint(label.m_hWnd, 10, 8));
    EXPECT_EQ(host.Count(3100, BN_CLICKED), 1);
}
