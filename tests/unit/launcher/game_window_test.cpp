// The game window as a person handles it: hit-testing, dragging, sizing, maximising.
#include <algorithm>
#include <functional>

#include "res/resource.h"
#include "tests/support/game_fixture.h"

namespace {

// Every test starts in the game layout. An ASSERT failing in SetUp ends the test before its body
// runs.
class GameWindowTest : public GameTest {
protected:
    void SetUp() override {
        StartWithLoginPage();
        Visit(kGamePage);
        ASSERT_EQ(Launcher()->m_bGameLayout, 1);
    }
    HWND Window() const { return Launcher()->m_hWnd; }
    RECT Rect() const { return driver.WindowRect(Window()); }
    // Coordinates are given relative to the window and turned into screen coordinates, which
    // WM_NCHITTEST takes in its lParam.
    LRESULT HitAt(int x, int y) const {
        RECT r = Rect();
        return SendMessageW(Window(), WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
    }
    POINT At(int x, int y) const {
        RECT r = Rect();
        return POINT{r.left + x, r.top + y};
    }
    // A free point of the title bar, left of everything on it.
    POINT TitleBar() const { return At(400, 20); }
    // The 50-millisecond step keeps the two clicks close enough together in time to count as one
    // double-click.
    void DoubleClick(POINT p) {
        driver.Click(p);
        driver.Advance(50);
        driver.Click(p);
    }
};

// A band of about 8 pixels along the frame sizes the window, with corners reaching in to 8,8. Any
// other point not over a control returns HTCAPTION, so it drags the window.
TEST_F(GameWindowTest, EdgesSizeAndEveryFreePointMoves) {
    RECT r = Rect();
    const int W = r.right - r.left;
    const int H = r.bottom - r.top;
    struct Case {
        int x;
        int y;
        LRESULT hit;
    };
    const Case cases[] = {
        {0, 0, HTTOPLEFT},       {8, 8, HTTOPLEFT},        {W - 1, 0, HTTOPRIGHT},
        {W - 8, 8, HTTOPRIGHT},  {0, H - 1, HTBOTTOMLEFT}, {W - 1, H - 1, HTBOTTOMRIGHT},
        {3, 400, HTLEFT},        {W - 3, 400, HTRIGHT},    {600, 2, HTTOP},
        {600, H - 2, HTBOTTOM},  {9, 400, HTCAPTION},      {600, 9, HTCAPTION},
        {100, 20, HTCAPTION},     // over the left title picture, which lets the point through
        {W - 20, 37, HTCAPTION},  // below the exit button, over the right title picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitAt(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
    // The buttons and the browser keep their own clicks.
    for (UINT id : {IDC_GAME_EXIT, IDC_GAME_MAXRESTORE, IDC_GAME_MINIMISE, IDC_GAME_REFRESH,
                    IDC_PORTAL_HOME, IDC_PORTAL_BBS, IDC_EXPLORER}) {
        // Each control's centre must reach the control itself rather than the frame's caption
        // handling.
        RECT c = driver.WindowRect(Item(id));
        EXPECT_EQ(WindowFromPoint(POINT{(c.left + c.right) / 2, (c.top + c.bottom) / 2}), Item(id))
            << id;
    }
    // The left title picture lets points through to the window itself, which is why 100,20 tested
    // as a caption above.
    EXPECT_EQ(WindowFromPoint(At(100, 20)), Window());
}

TEST_F(GameWindowTest, DoubleClickOnTheTitleBarRestoresAndMaximisesAgain) {
    RECT work = driver.Backend().WorkArea();
    ASSERT_TRUE(SameRect(Rect(), work));
    // The window starts maximised over the work area, so the first double-click restores it.
    DoubleClick(TitleBar());
    EXPECT_FALSE(IsZoomed(Window()));
    EXPECT_EQ(Launcher()->m_bMaximised, 0);
    // Back to the login layout's rectangle, but no narrower than the game's minimum of 1024.
    RECT restored = Rect();
    // The restored height, 712, is what the test expects of the login layout's rectangle. The
    // width is raised to the 1024 minimum.
    EXPECT_EQ(restored.right - restored.left, 1024);
    EXPECT_EQ(restored.bottom - restored.top, 712);
    // The layout follows the size: the exit button stays at the right end.
    EXPECT_EQ(driver.WindowRect(Item(IDC_GAME_EXIT)).left, restored.right - 38);
    EXPECT_EQ(driver.WindowRect(Browser()).right, restored.right - 8);

    // A second's pause keeps the next pair of clicks from joining the previous double-click.
    driver.Advance(1000);
    DoubleClick(TitleBar());
    EXPECT_TRUE(IsZoomed(Window()));
    EXPECT_EQ(Launcher()->m_bMaximised, 1);
    EXPECT_TRUE(SameRect(Rect(), work));
    // The maximise/restore button does the same.
    RECT button = driver.WindowRect(Item(IDC_GAME_MAXRESTORE));
    driver.Click(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    EXPECT_FALSE(IsZoomed(Window()));
    // The button returns the window to the same restored rectangle that the double-click produced.
    EXPECT_TRUE(SameRect(Rect(), restored));
}

TEST_F(GameWindowTest, TitleBarDragsMoveAndBorderDragsSizeNeverBelowTheMinimum) {
    // A maximised window is not moved by dragging, so the test restores it first.
    DoubleClick(TitleBar());
    RECT start = Rect();
    driver.Drag(TitleBar(), POINT{TitleBar().x - 120, TitleBar().y + 70});
    RECT moved = Rect();
    EXPECT_EQ(moved.left, start.left - 120);
    EXPECT_EQ(moved.top, start.top + 70);
    EXPECT_EQ(moved.right - moved.left, start.right - start.left);

    // Outwards from the bottom-right corner: larger, and the frame follows.
    const int W = moved.right - moved.left;
    const int H = moved.bottom - moved.top;
    // The grab point sits 3 pixels inside the bottom-right corner, and the drop point keeps that
    // offset, so the size grows by exactly 90 by 40.
    driver.Drag(At(W - 3, H - 3), POINT{moved.right - 3 + 90, moved.bottom - 3 + 40});
    RECT larger = Rect();
    EXPECT_EQ(larger.left, moved.left);
    EXPECT_EQ(larger.right - larger.left, W + 90);
    EXPECT_EQ(larger.bottom - larger.top, H + 40);
    EXPECT_EQ(driver.WindowRect(Item(IDC_TITLE_CORNER_RIGHT)).right, larger.right);
    EXPECT_EQ(driver.WindowRect(Browser()).bottom, larger.bottom - 8);

    // Far inwards from the left and the top edges: held at 1024 x 647, the right and bottom
    // edges staying where they were.
    driver.Drag(At(2, 300), POINT{larger.left + 700, larger.top + 300});
    driver.Drag(At(300, 2), POINT{larger.left + 300, larger.top + 600});
    RECT smallest = Rect();
    EXPECT_EQ(smallest.right - smallest.left, 1024);
    EXPECT_EQ(smallest.bottom - smallest.top, 647);
    EXPECT_EQ(smallest.right, larger.right);
    EXPECT_EQ(smallest.bottom, larger.bottom);
    RECT call = driver.WindowRect(Item(IDC_CALL));
    // At the minimum width the call control's offset is W - 498 = 526, as in the layout test.
    EXPECT_EQ(call.left - smallest.left, 526);
    RECT browser = driver.WindowRect(Browser());
    // The browser fills the window inside the 8-pixel side and bottom frames and below the
    // 39-pixel title bar: 1024 - 8 = 1016 and 647 - 8 = 639.
    EXPECT_TRUE(SameRect(RECT{browser.left - smallest.left, browser.top - smallest.top,
                              browser.right - smallest.left, browser.bottom - smallest.top},
                         RECT{8, 39, 1016, 639}));
}

TEST_F(GameWindowTest, KeysGoToTheGameAndTheCommandsWork) {
    // A click in the browser area makes the game window active, so the keys below are delivered to
    // it.
    driver.Click(At(500, 400));
    ASSERT_EQ(GetActiveWindow(), Window());
    // Key returns whether the window swallowed the key.
    EXPECT_FALSE(driver.Key(VK_RETURN)) << "Enter goes to the game page";
    EXPECT_TRUE(driver.Key(VK_ESCAPE)) << "Escape is swallowed";
    EXPECT_FALSE(driver.ProgramFinished());

    size_t loads = Web().Navigations(Browser()).size();
    RECT refresh = driver.WindowRect(Item(IDC_GAME_REFRESH));
    driver.Click(POINT{(refresh.left + refresh.right) / 2, (refresh.top + refresh.bottom) / 2});
    // Refresh reloads the game page exactly once.
    EXPECT_EQ(Web().Navigations(Browser()).size(), loads + 1);
    EXPECT_EQ(Web().Navigations(Browser()).back(), kGamePage);

    RECT minimise = driver.WindowRect(Item(IDC_GAME_MINIMISE));
    driver.Click(POINT{(minimise.left + minimise.right) / 2, (minimise.top + minimise.bottom) / 2});
    EXPECT_TRUE(IsIconic(Window()));
    driver.RestoreFromTaskbar(Window());
    EXPECT_FALSE(IsIconic(Window()));
    // Minimising keeps the maximised state, so restoring brings the full work-area size back.
    EXPECT_TRUE(IsZoomed(Window())) << "it comes back maximised, as it was";

    RECT exit = driver.WindowRect(Item(IDC_GAME_EXIT));
    driver.Click(POINT{(exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2});
    EXPECT_TRUE(driver.ProgramFinished());
}

// The background shows nothing in the game: the game window stands on the taskbar with the
// launcher's title and icon, and comes back from its entry however it was minimised.
TEST_F(GameWindowTest, HasTheTaskbarEntryAndComesBackFromIt) {
    // The test reads what the backend presents for each window: its taskbar entry, title,
    // visibility and minimised state.
    const auto& presented = driver.Backend().Presented();
    ASSERT_TRUE(driver.OnScreen(Window()));
    EXPECT_TRUE(presented.at(Window()).description.taskbarEntry);
    EXPECT_EQ(presented.at(Window()).description.title, L"Vorlane登录器");
    const std::vector<HWND> icons = driver.Backend().IconsSet();
    EXPECT_NE(std::find(icons.begin(), icons.end(), Window()), icons.end());
    EXPECT_FALSE(presented.at(Background()).visible) << "an entry for a window nobody sees";

    const RECT minimise = driver.WindowRect(Item(IDC_GAME_MINIMISE));
    // Two ways of minimising, each followed by a restore from the taskbar. Each way must end in
    // the same maximised, visible state.
    const struct {
        const char* name;
        std::function<void()> minimise;
    } ways[] = {
        {"its own button",
         [&] {
             driver.Click(
                 POINT{(minimise.left + minimise.right) / 2, (minimise.top + minimise.bottom) / 2});
         }},
        {"the taskbar", [&] { driver.MinimiseFromTaskbar(Window()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.minimise();
        EXPECT_TRUE(IsIconic(Window()));
        EXPECT_FALSE(driver.OnScreen(Window()));
        EXPECT_TRUE(presented.at(Window()).minimised);

        driver.RestoreFromTaskbar(Window());
        EXPECT_FALSE(IsIconic(Window()));
        ASSERT_TRUE(driver.OnScreen(Window()));
        EXPECT_FALSE(presented.at(Window()).minimised);
        EXPECT_TRUE(IsZoomed(Window())) << "it comes back maximised, as it was";
        EXPECT_TRUE(SameRect(Rect(), driver.Backend().WorkArea()));
        EXPECT_TRUE(presented.at(Window()).description.taskbarEntry);
        // The pause keeps the next way's clicks from being taken as part of this round's clicks.
        driver.Advance(1000);
    }
}

}  // namespace
