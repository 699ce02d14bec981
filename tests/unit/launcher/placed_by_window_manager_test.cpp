// The launcher under a window manager that places its windows elsewhere than asked: the windows
// are where the screen shows them, and a click meets what is drawn there.
#include "res/resource.h"
#include "tests/support/game_fixture.h"

namespace {

using platform::WindowState;

// Marks a window's picture on the screen, to tell whether it was drawn again since.
cairo_user_data_key_t seen;

// A screen with a 32-pixel bar along its top edge, as GNOME Shell's.
constexpr RECT kScreen{0, 0, 1280, 800};
constexpr RECT kWork{0, 32, 1280, 800};

class PlacedByWindowManager : public GameTest {
protected:
    void SetUp() override { driver.SetScreen(kScreen, kWork); }
    const platform::headless::PresentedWindow& OnScreen(HWND topLevel) const {
        return driver.Backend().Presented().at(topLevel);
    }
    RECT Shown(HWND topLevel) const { return OnScreen(topLevel).description.rect; }
    // The centre of a control where the screen shows it.
    POINT Drawn(HWND control) const {
        HWND top = GetAncestor(control, GA_ROOT);
        RECT c = driver.WindowRect(control);
        RECT model = driver.WindowRect(top);
        RECT shown = Shown(top);
        return POINT{shown.left + (c.left + c.right) / 2 - model.left,
                     shown.top + (c.top + c.bottom) / 2 - model.top};
    }
    void ExpectModelOnScreen(HWND topLevel) const {
        EXPECT_TRUE(SameRect(driver.WindowRect(topLevel), Shown(topLevel)))
            << "the model has " << Describe(driver.WindowRect(topLevel)) << ", the screen "
            << Describe(Shown(topLevel));
        cairo_surface_t* picture = OnScreen(topLevel).picture;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(picture),
                  Shown(topLevel).right - Shown(topLevel).left);
        EXPECT_EQ(cairo_image_surface_get_height(picture),
                  Shown(topLevel).bottom - Shown(topLevel).top);
    }
    void EnterGame() {
        StartWithLoginPage();
        Visit(kGamePage);
        ASSERT_EQ(Launcher()->m_bGameLayout, 1);
    }
};

// As GNOME Shell did: the maximised window fills the work area, a restored one goes to the left
// edge of it, 33 pixels left of where the launcher asked.
RECT ShellLike(HWND, const RECT& asked, WindowState state) {
    if (state == WindowState::Maximised) {
        return kWork;
    }
    return RECT{kWork.left, std::max(asked.top, kWork.top), kWork.left + (asked.right - asked.left),
                std::max(asked.top, kWork.top) + (asked.bottom - asked.top)};
}

TEST_F(PlacedByWindowManager, TheGameWindowsButtonsAnswerWhereTheyAreDrawn) {
    driver.SetWindowManager(ShellLike);
    EnterGame();
    HWND game = Launcher()->m_hWnd;
    EXPECT_EQ(OnScreen(game).description.state, WindowState::Maximised);
    ExpectModelOnScreen(game);

    driver.Click(Drawn(Item(IDC_GAME_MAXRESTORE)));
    ASSERT_FALSE(IsZoomed(game));
    EXPECT_FALSE(IsIconic(game));
    EXPECT_EQ(OnScreen(game).description.state, WindowState::Normal);
    EXPECT_EQ(Shown(game).left, kWork.left) << "the window manager's place, not the one asked";
    ExpectModelOnScreen(game);
    // The layout follows the window's real size: the exit button at its right end.
    EXPECT_EQ(driver.WindowRect(Item(IDC_GAME_EXIT)).left, driver.WindowRect(game).right - 38);

    driver.Advance(1000);
    driver.Click(Drawn(Item(IDC_GAME_MAXRESTORE)));
    EXPECT_TRUE(IsZoomed(game));
    EXPECT_FALSE(IsIconic(game));
    EXPECT_EQ(Launcher()->m_bMaximised, 1);
    ExpectModelOnScreen(game);

    driver.Advance(1000);
    driver.Click(Drawn(Item(IDC_GAME_MINIMISE)));
    EXPECT_TRUE(IsIconic(game));
}

// A window manager that maximises into less than the work area the launcher reads (a panel it
// keeps for itself): the frame is laid out for the window's real size.
TEST_F(PlacedByWindowManager, TheMaximisedGameIsLaidOutForTheSizeTheWindowManagerGives) {
    constexpr RECT kWithPanel{0, 32, 1280, 760};
    driver.SetWindowManager([](HWND, const RECT& asked, WindowState state) {
        return state == WindowState::Maximised ? kWithPanel : asked;
    });
    EnterGame();
    HWND game = Launcher()->m_hWnd;
    EXPECT_TRUE(IsZoomed(game));
    ExpectModelOnScreen(game);
    EXPECT_EQ(driver.WindowRect(Browser()).bottom, kWithPanel.bottom - 8);
    EXPECT_EQ(WindowFromPoint(Drawn(Item(IDC_GAME_REFRESH))), Item(IDC_GAME_REFRESH));
}

// Dragged against a window manager that keeps windows below the top bar: the launcher window
// ends exactly over the background where that is shown, and no picture is drawn again.
TEST_F(PlacedByWindowManager, TheLoginWindowsFollowTheBackgroundWhereItIsShown) {
    driver.SetWindowManager([](HWND, const RECT& asked, WindowState) {
        const LONG down = std::max<LONG>(0, kWork.top - asked.top);
        return RECT{asked.left, asked.top + down, asked.right, asked.bottom + down};
    });
    StartWithLoginPage();
    HWND background = Background();
    HWND launcher = Launcher()->m_hWnd;
    const RECT start = driver.WindowRect(background);
    const POINT grip = ScreenPoint(background, 60, 300);
    // The drag's start draws what a press draws; from then on nothing is drawn again.
    driver.Press(grip);
    driver.MoveMouse(POINT{grip.x + 5, grip.y - 5});
    for (HWND window : {background, launcher}) {
        cairo_surface_set_user_data(OnScreen(window).picture, &seen, &seen, nullptr);
    }
    for (int step = 1; step <= 4; ++step) {
        driver.MoveMouse(POINT{grip.x + 5 + 45 * step / 4, grip.y - 5 - 195 * step / 4});
    }
    driver.Release(POINT{grip.x + 50, grip.y - 200});

    ExpectModelOnScreen(background);
    EXPECT_EQ(Shown(background).top, kWork.top);
    EXPECT_EQ(Shown(background).left, start.left + 50);
    EXPECT_TRUE(SameRect(driver.WindowRect(launcher), Shown(background)));
    EXPECT_TRUE(SameRect(Shown(launcher), Shown(background)));
    for (HWND window : {background, launcher}) {
        EXPECT_NE(cairo_surface_get_user_data(OnScreen(window).picture, &seen), nullptr)
            << "drawn again";
    }
    // The minimise button answers where it is drawn.
    driver.Click(Drawn(Item(IDC_LOGIN_MINIMISE)));
    EXPECT_TRUE(IsIconic(background));
}

}  // namespace
