// The skin button under the mouse: its shape over a picture, its faces while hovering,
// pressing and dragging, the clicks it sends, and its tooltip.
#include <string>
#include <vector>

#include "res/resource.h"
#include "skin/skin_button.h"
#include "skin_test_support.h"

namespace {

constexpr UINT kButtonId = 1001;
constexpr POINT kAt{300, 200};

// Makes the protected RegionFromMask callable from the tests and reads the margin LoadSkin stored.
class SkinProbe : public CxSkinButton {
public:
    using CxSkinButton::RegionFromMask;
    short Margin() const { return m_nMargin; }
};

// Other means the button's pixels inside the mask match none of the three loaded faces.
enum class Face { Normal, Down, Over, Other };

// Turns a face into text, so a failed comparison prints readable names.
const char* Name(Face face) {
    switch (face) {
        case Face::Normal:
            return "normal";
        case Face::Down:
            return "down";
        case Face::Over:
            return "over";
        default:
            return "other";
    }
}

class SkinButtonTest : public skin_test::SkinTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open());
        // The hover face is a different bitmap from the down face, so hovering and pressing can be
        // told apart.
        normal = ResourcePixels(IDB_LOGIN_CLOSE);
        down = ResourcePixels(IDB_LOGIN_CLOSE_DOWN);
        over = ResourcePixels(IDB_LOGIN_MIN_DOWN);
        mask = ResourcePixels(IDB_LOGIN_MASK);
        // Every pixel comparison below walks the mask's size, so an empty mask would make them all
        // pass vacuously.
        ASSERT_GT(mask.width, 0);
        // Shown() returns the first face that matches. Since each pair of faces differs somewhere
        // inside the mask, at most one face can match the screen, and none of these checks can
        // pass by accident.
        ASSERT_GT(FaceDifference(normal, down), 0);
        ASSERT_GT(FaceDifference(down, over), 0);
        ASSERT_GT(FaceDifference(normal, over), 0);
        // Created at 10x10; LoadSkin with a mask resizes it to the mask's size, which the shape
        // test asserts.
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  CRect(kAt.x, kAt.y, kAt.x + 10, kAt.y + 10), &host, kButtonId));
        button.LoadSkin(IDB_LOGIN_CLOSE, IDB_LOGIN_CLOSE_DOWN, IDB_LOGIN_MIN_DOWN, IDB_LOGIN_MASK,
                        0);
        driver.RunUntilIdle();
    }

    // Counts only pixels inside the mask, because outside it the button shows the picture, not its
    // face.
    int FaceDifference(const Pixels& a, const Pixels& b) const {
        int n = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                n += mask.Inside(x, y) && a.At(x, y) != b.At(x, y) ? 1 : 0;
            }
        }
        return n;
    }

    // Tries Normal, Down, then Over, comparing only inside the mask; Face::Other when the button
    // shows a mix or none of them.
    Face Shown() const {
        for (auto [face, pixels] : {std::pair{Face::Normal, &normal}, std::pair{Face::Down, &down},
                                    std::pair{Face::Over, &over}}) {
            if (FaceMismatches(button.m_hWnd, *pixels, &mask) == 0) {
                return face;
            }
        }
        return Face::Other;
    }

    // Row-major scan, so the result is the topmost, then leftmost, pixel whose Inside equals
    // `inside`; (-1, -1) when there is none.
    POINT FirstMaskPixel(bool inside) const {
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                if (mask.Inside(x, y) == inside) {
                    return POINT{x, y};
                }
            }
        }
        return POINT{-1, -1};
    }

    // The middle of the mask's box, which these tests take to be inside the shape.
    POINT Centre() const { return ScreenPoint(button.m_hWnd, mask.width / 2, mask.height / 2); }
    // The first pixel outside the shape, used as a point over the button's rectangle but off its
    // shape.
    POINT Corner() const {
        POINT p = FirstMaskPixel(false);
        return ScreenPoint(button.m_hWnd, p.x, p.y);
    }
    // 200,120 from the button's top-left, clear of a button the mask's size.
    POINT Away() const { return ScreenPoint(button.m_hWnd, 200, 120); }

    Pixels normal;
    Pixels down;
    Pixels over;
    Pixels mask;
    SkinProbe button;
};

}  // namespace

TEST_F(SkinButtonTest, AMaskedButtonLeavesThePictureOutsideItsShape) {
    RECT r = driver.WindowRect(button.m_hWnd);
    ASSERT_EQ(r.right - r.left, mask.width);
    ASSERT_EQ(r.bottom - r.top, mask.height);
    // Corner() needs an outside pixel; without one it would aim at (-1, -1) relative to the
    // button.
    ASSERT_GE(FirstMaskPixel(false).x, 0) << "the mask has no white pixel";
    // Inside the shape the normal face must show; outside it, the host's picture at the same
    // client spot, shifted by kAt because the button sits there.
    auto expectPictureAroundFace = [&] {
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                std::uint32_t expected = mask.Inside(x, y)
                                             ? normal.At(x, y)
                                             : skin_test::PictureAt(kAt.x + x, kAt.y + y);
                ASSERT_EQ(driver.Pixel(button.m_hWnd, x, y), expected) << "at " << x << "," << y;
            }
        }
    };
    expectPictureAroundFace();
    // The face is drawn through the mask even where the window's shape does not cut it.
    button.SetWindowRgn(nullptr, TRUE);
    driver.RunUntilIdle();
    expectPictureAroundFace();
    // Reloading the skin gives the button its shape back before hit testing is checked.
    button.LoadSkin(IDB_LOGIN_CLOSE, IDB_LOGIN_CLOSE_DOWN, IDB_LOGIN_MIN_DOWN, IDB_LOGIN_MASK, 0);
    driver.RunUntilIdle();
    // A press outside the shape reaches the picture, not the button.
    driver.Click(Corner());
    // CountAll, not only BN_CLICKED: the press must send no notification at all.
    EXPECT_EQ(host.CountAll(kButtonId), 0);
    EXPECT_EQ(Shown(), Face::Normal);
    driver.Click(Centre());
    EXPECT_EQ(host.Count(kButtonId, BN_CLICKED), 1);
}

TEST_F(SkinButtonTest, LoadSkinSizesTheButtonToItsMaskAndKeepsItsSizeWithout) {
    struct Case {
        UINT mask;
        short margin;
        SIZE expectedSize;  // {0, 0}: the size it was created with
        short expectedMargin;
    };
    // Worked cases: with IDB_LOGIN_MASK the button becomes 33x36 and margin 3 is kept. With
    // IDB_TITLE_MASK it also becomes 33x36, but margin -5 is stored as 0. Without a mask the 25x20
    // size stays, margin 4 is kept and -1 becomes 0.
    const Case cases[] = {
        {IDB_LOGIN_MASK, 3, {33, 36}, 3},
        {IDB_TITLE_MASK, -5, {33, 36}, 0},
        {0, 4, {0, 0}, 4},
        {0, -1, {0, 0}, 0},
    };
    const Pixels face = ResourcePixels(IDB_REFRESH);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " margin " << c.margin);
        SkinProbe probe;
        const CRect created(20, 30, 20 + 25, 30 + 20);
        ASSERT_TRUE(probe.Create(L"", WS_CHILD | WS_VISIBLE, created, &host, kButtonId + 1));
        probe.LoadSkin(IDB_REFRESH, IDB_REFRESH_DOWN, IDB_REFRESH_DOWN, c.mask, c.margin);
        driver.RunUntilIdle();
        RECT r = driver.WindowRect(probe.m_hWnd);
        // A zero cx selects the created size, here 25x20.
        SIZE expected =
            c.expectedSize.cx ? c.expectedSize : SIZE{created.Width(), created.Height()};
        // LoadSkin may resize the button but must leave it at 20,30.
        EXPECT_EQ(r.left, created.left);
        EXPECT_EQ(r.top, created.top);
        EXPECT_EQ(r.right - r.left, expected.cx);
        EXPECT_EQ(r.bottom - r.top, expected.cy);
        EXPECT_EQ(probe.Margin(), c.expectedMargin);
        // The face shows inside the shape; without a mask the whole button is the face.
        const Pixels shape = c.mask ? ResourcePixels(c.mask) : Pixels{};
        int mismatches = 0;
        for (int y = 0; y < expected.cy; ++y) {
            for (int x = 0; x < expected.cx; ++x) {
                if (!c.mask || shape.Inside(x, y)) {
                    mismatches += driver.Pixel(probe.m_hWnd, x, y) != face.At(x, y) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(SkinButtonTest, AnEmptyShapeShowsNothingAndTakesNoPress) {
    CBitmap allWhite;
    allWhite.Attach(skin_test::MaskBitmap({"....", "...."}));
    // The 4x2 all-white bitmap yields a region with nothing inside, replacing the login mask's
    // shape.
    button.SetWindowRgn(button.RegionFromMask(&allWhite), TRUE);
    driver.RunUntilIdle();
    // Loops over the fixture's mask size, which is still the button's size, so every pixel of its
    // rectangle must show the picture.
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            ASSERT_EQ(driver.Pixel(button.m_hWnd, x, y),
                      skin_test::PictureAt(kAt.x + x, kAt.y + y));
        }
    }
    driver.Click(Centre());
    EXPECT_EQ(host.CountAll(kButtonId), 0);
}

TEST_F(SkinButtonTest, FacesAndClicksFollowTheMouse) {
    enum class Act { Move, Press, Release };
    enum class Where { Centre, Corner, Away };
    struct Step {
        Act act;
        Where where;
        Face face;
        int clicks;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Each step lists the face right after its act and the BN_CLICKED count since the case began.
    // For example, in "drag out and back" leaving while pressed shows normal, coming back shows
    // down again, and the release inside makes one click. Releasing on the corner counts as
    // outside the shape and sends none.
    const Case cases[] = {
        {"hover and leave",
         {{Act::Move, Where::Centre, Face::Over, 0}, {Act::Move, Where::Away, Face::Normal, 0}}},
        {"leaving through the shape's corner",
         {{Act::Move, Where::Centre, Face::Over, 0}, {Act::Move, Where::Corner, Face::Normal, 0}}},
        {"click",
         {{Act::Move, Where::Centre, Face::Over, 0},
          {Act::Press, Where::Centre, Face::Down, 0},
          {Act::Release, Where::Centre, Face::Normal, 1},
          {Act::Move, Where::Centre, Face::Over, 1}}},
        {"drag out and back",
         {{Act::Press, Where::Centre, Face::Down, 0},
          {Act::Move, Where::Away, Face::Normal, 0},
          {Act::Move, Where::Centre, Face::Down, 0},
          {Act::Release, Where::Centre, Face::Normal, 1}}},
        {"release outside",
         {{Act::Press, Where::Centre, Face::Down, 0},
          {Act::Move, Where::Away, Face::Normal, 0},
          {Act::Release, Where::Away, Face::Normal, 0},
          {Act::Move, Where::Centre, Face::Over, 0}}},
        {"release on the shape's corner",
         {{Act::Press, Where::Centre, Face::Down, 0},
          {Act::Move, Where::Corner, Face::Normal, 0},
          {Act::Release, Where::Corner, Face::Normal, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with the mouse off the button, so hover from the previous case does not
        // carry over.
        driver.MoveMouse(Away());
        // The host's log keeps every earlier case's clicks, so counts are taken relative to this
        // value.
        const int before = host.Count(kButtonId, BN_CLICKED);
        int index = 0;
        for (const Step& step : c.steps) {
            POINT p = step.where == Where::Centre   ? Centre()
                      : step.where == Where::Corner ? Corner()
                                                    : Away();
            switch (step.act) {
                case Act::Move:
                    driver.MoveMouse(p);
                    break;
                case Act::Press:
                    driver.Press(p);
                    break;
                case Act::Release:
                    driver.Release(p);
                    break;
            }
            EXPECT_EQ(Name(Shown()), std::string(Name(step.face))) << "step " << index;
            EXPECT_EQ(host.Count(kButtonId, BN_CLICKED) - before, step.clicks) << "step " << index;
            ++index;
        }
    }
}

TEST_F(SkinButtonTest, ADoubleClickIsTwoClicks) {
    class OwnerDrawn : public CButton {};
    OwnerDrawn ownerDrawn;
    CButton plain;
    ASSERT_TRUE(ownerDrawn.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                  CRect(500, 200, 560, 230), &host, kButtonId + 1));
    ASSERT_TRUE(plain.Create(L"Plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                             CRect(600, 200, 660, 230), &host, kButtonId + 2));
    struct Case {
        const char* name;
        HWND hwnd;
        UINT id;
        int clicks;
        int doubleClicks;
    };
    // An owner-drawn button of the platform reports the second press as a double click; the
    // skin button takes it as a press.
    const Case cases[] = {
        {"skin button", button.m_hWnd, kButtonId, 2, 0},
        {"owner-drawn button", ownerDrawn.m_hWnd, kButtonId + 1, 1, 1},
        {"push button", plain.m_hWnd, kButtonId + 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 15,15 is inside each of the three buttons.
        POINT p = ScreenPoint(c.hwnd, 15, 15);
        // The press follows a full click at once, so it arrives as the second press of a double
        // click.
        driver.Click(p);
        driver.Press(p);
        // Only the skin button has faces to compare.
        if (c.hwnd == button.m_hWnd) {
            EXPECT_EQ(Shown(), Face::Down);
        }
        driver.Release(p);
        EXPECT_EQ(host.Count(c.id, BN_CLICKED), c.clicks);
        EXPECT_EQ(host.Count(c.id, BN_DOUBLECLICKED), c.doubleClicks);
        // Ensures no other notification codes were sent beyond those counted.
        EXPECT_EQ(host.CountAll(c.id), c.clicks + c.doubleClicks);
        // Lets the double-click interval pass, so the next case's first press is not paired with
        // this one's.
        driver.Advance(1000);
    }
}

TEST_F(SkinButtonTest, TheTooltipAppearsAfterTheMouseRestsAndGoesOnAPress) {
    // Finds the tooltip as the top-level window whose class is kTooltipClass; null when there is
    // none.
    auto tooltip = [&]() -> HWND {
        for (HWND top : driver.TopLevels()) {
            wchar_t name[64];
            GetClassNameW(top, name, 64);
            if (std::wstring(name) == kTooltipClass) {
                return top;
            }
        }
        return nullptr;
    };
    auto tipText = [&] {
        wchar_t text[64] = L"";
        GetWindowTextW(tooltip(), text, 64);
        return std::wstring(text);
    };
    button.SetTooltip(L"Close the launcher");
    // The tooltip window exists as soon as SetTooltip is called, before any hover.
    ASSERT_NE(tooltip(), nullptr);
    driver.MoveMouse(Centre());
    // 100 ms short of the delay the tip must still be hidden; 200 ms more puts the check 100 ms
    // past it.
    driver.Advance(platform::wm::kTooltipInitialDelayMs - 100);
    EXPECT_FALSE(driver.OnScreen(tooltip()));
    driver.Advance(200);
    ASSERT_TRUE(driver.OnScreen(tooltip()));
    EXPECT_EQ(tipText(), L"Close the launcher");
    RECT tip = driver.WindowRect(tooltip());
    // The tip sits below the cursor, within 40 px.
    EXPECT_GT(tip.top, Centre().y);
    EXPECT_LT(tip.top, Centre().y + 40);
    EXPECT_EQ(Shown(), Face::Over);

    // A press hides the tip while the mouse is still over the button.
    driver.Press(Centre());
    EXPECT_FALSE(driver.OnScreen(tooltip()));
    driver.Release(Centre());

    // A second call changes the text of the same tooltip.
    HWND first = tooltip();
    button.SetTooltip(L"Quit");
    EXPECT_EQ(tooltip(), first);
    // Leaving and coming back restarts the hover delay, so the tip can show again.
    driver.MoveMouse(Away());
    driver.MoveMouse(Centre());
    driver.Advance(platform::wm::kTooltipInitialDelayMs + 50);
    ASSERT_TRUE(driver.OnScreen(tooltip()));
    EXPECT_EQ(tipText(), L"Quit");
}
