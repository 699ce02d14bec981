#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "probe_dialog.h"

namespace {

using platform::WindowState;

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Moved(const RECT& r, int dx, int dy, int grow = 0) {
    return RECT{r.left + dx, r.top + dy, r.right + dx + grow, r.bottom + dy + grow};
}

class ScreenPlacementTest : public WindowModelTest {
protected:
    HWND Window() const { return dialog.m_hWnd; }
    const platform::headless::PresentedWindow& OnScreen() const {
        return driver.Backend().Presented().at(Window());
    }
    // The centre of the dialog's OK button where the screen shows it.
    POINT DrawnOkButton() const {
        RECT button = driver.WindowRect(GetDlgItem(Window(), IDOK));
        RECT model = driver.WindowRect(Window());
        RECT shown = OnScreen().description.rect;
        return POINT{shown.left + (button.left + button.right) / 2 - model.left,
                     shown.top + (button.top + button.bottom) / 2 - model.top};
    }
    void Do(std::function<void()> work) {
        driver.Backend().Post(std::move(work));
        driver.RunUntilIdle();
    }
};

TEST_F(WindowModelTest, MovingAndSizingNotifyBeforeTheCallReturns) {
    RunModal();
    size_t mark = dialog.log.size();
    bool notifiedInside = false;
    driver.Backend().Post([&] {
        dialog.SetWindowPos(nullptr, 40, 50, 300, 200, SWP_NOZORDER);
        notifiedInside = dialog.log.size() == mark + 2;
    });
    driver.RunUntilIdle();
    EXPECT_TRUE(notifiedInside);
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"move 40,50", "size 0 300x200"}));
    RECT r = driver.WindowRect(dialog.m_hWnd);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.bottom, 250);
}

// A window with a sizing border stays within its tracking sizes whoever sizes it, a restore
// included, keeping its top-left corner; without the border it takes any size; maximised, it
// fills the work area even when that is below its minimum.
TEST_F(WindowModelTest, ASizableWindowStaysWithinItsTrackingSizesWhoeverSizesIt) {
    const RECT work{0, 0, 1280, 760};
    driver.SetScreen(RECT{0, 0, 1280, 800}, work);
    dialog.minTrack = POINT{300, 200};
    dialog.maxTrack = POINT{900, 700};
    RunModal();
    const HWND hwnd = dialog.m_hWnd;
    const auto border = [hwnd](bool on) {
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        SetWindowLongW(hwnd, GWL_STYLE, on ? style | WS_THICKFRAME : style & ~WS_THICKFRAME);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        RECT expected;
    };
    const Case cases[] = {
        {"below the minimum",
         [&] {
             border(true);
             MoveWindow(hwnd, 40, 50, 100, 50, TRUE);
         },
         RECT{40, 50, 340, 250}},
        {"below it in one direction",
         [&] { SetWindowPos(hwnd, nullptr, 40, 50, 400, 150, SWP_NOZORDER); },
         RECT{40, 50, 440, 250}},
        {"above the maximum", [&] { MoveWindow(hwnd, 40, 50, 2000, 2000, TRUE); },
         RECT{40, 50, 940, 750}},
        {"without a sizing border",
         [&] {
             border(false);
             MoveWindow(hwnd, 40, 50, 100, 50, TRUE);
         },
         RECT{40, 50, 140, 100}},
        {"maximised on a work area below the minimum",
         [&] {
             border(true);
             dialog.minTrack = POINT{1500, 900};
             ShowWindow(hwnd, SW_SHOWMAXIMIZED);
             MoveWindow(hwnd, work.left, work.top, work.right - work.left, work.bottom - work.top,
                        TRUE);
         },
         work},
        {"restored to a normal size below the minimum",
         [&] {
             dialog.minTrack = POINT{300, 200};
             ShowWindow(hwnd, SW_SHOWNORMAL);
         },
         RECT{40, 50, 340, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.OnProgramThread(c.act);
        const RECT r = driver.WindowRect(hwnd);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
        // The window is told the size it has.
        const auto told =
            std::find_if(dialog.log.rbegin(), dialog.log.rend(),
                         [](const std::string& e) { return e.rfind("size", 0) == 0; });
        ASSERT_NE(told, dialog.log.rend());
        EXPECT_EQ(told->substr(told->find(' ', 5) + 1),
                  std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
    }
}

}  // namespace

// A window manager moved and sized the window on its own: the window is where the screen shows
// it, told as a move and a size, and its picture, its hit-testing and its buttons follow.
TEST_F(ScreenPlacementTest, ThePlaceTheScreenGivesIsTheWindowsOwn) {
    RunModal();
    const RECT asked = driver.WindowRect(Window());
    const RECT placed = Moved(asked, 57, 31, 40);
    size_t mark = dialog.log.size();
    driver.PlaceFromOutside(Window(), placed);
    EXPECT_TRUE(Same(driver.WindowRect(Window()), placed));
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    EXPECT_EQ(Since(mark),
              (std::vector<std::string>{
                  "move " + std::to_string(placed.left) + "," + std::to_string(placed.top),
                  "size 0 " + std::to_string(width) + "x" + std::to_string(height)}));
    // Drawn again at the new size, and the screen is not asked to go back.
    EXPECT_EQ(cairo_image_surface_get_width(OnScreen().picture), width);
    EXPECT_EQ(cairo_image_surface_get_height(OnScreen().picture), height);
    EXPECT_TRUE(Same(OnScreen().asked, asked));
    EXPECT_TRUE(Same(OnScreen().description.rect, placed));

    EXPECT_EQ(WindowFromPoint(DrawnOkButton()), GetDlgItem(Window(), IDOK));
    driver.Click(DrawnOkButton());
    EXPECT_EQ(dialog.okCount, 1);
}

TEST_F(ScreenPlacementTest, PlacesOfWindowsOffTheScreenAreNotTaken) {
    RunModal();
    const RECT before = driver.WindowRect(Window());
    const struct {
        const char* state;
        int command;
    } cases[] = {{"minimised", SW_MINIMIZE}, {"hidden", SW_HIDE}};
    for (const auto& c : cases) {
        Do([this, c] { ShowWindow(Window(), c.command); });
        driver.PlaceFromOutside(Window(), Moved(before, 300, 200));
        EXPECT_TRUE(Same(driver.WindowRect(Window()), before)) << c.state;
        Do([this] { ShowWindow(Window(), SW_SHOWNORMAL); });
    }
}

// The screen knows a maximised window as maximised; a window manager that maximises into its own
// area, and puts a restored window elsewhere than asked, has the last word on both.
TEST_F(ScreenPlacementTest, MaximisedAndRestoredWindowsAreWhereTheWindowManagerPutsThem) {
    constexpr RECT kBelowTheTopBar{0, 32, 1600, 1000};
    driver.SetWindowManager([&](HWND, const RECT& asked, WindowState state) {
        if (state == WindowState::Maximised) {
            return kBelowTheTopBar;
        }
        // Restored windows go to the left edge.
        return RECT{0, asked.top, asked.right - asked.left, asked.bottom};
    });
    RunModal();
    const RECT normal = driver.WindowRect(Window());
    EXPECT_EQ(normal.left, 0);
    EXPECT_EQ(OnScreen().description.state, WindowState::Normal);

    size_t mark = dialog.log.size();
    Do([this] { ShowWindow(Window(), SW_SHOWMAXIMIZED); });
    EXPECT_TRUE(IsZoomed(Window()));
    EXPECT_EQ(OnScreen().description.state, WindowState::Maximised);
    EXPECT_TRUE(Same(driver.WindowRect(Window()), kBelowTheTopBar));
    std::vector<std::string> maximised = Since(mark);
    ASSERT_FALSE(maximised.empty());
    EXPECT_EQ(maximised.back(), "size 2 1600x968") << "the last size is the window manager's";

    Do([this] { ShowWindow(Window(), SW_SHOWNORMAL); });
    EXPECT_FALSE(IsZoomed(Window()));
    EXPECT_EQ(OnScreen().description.state, WindowState::Normal);
    EXPECT_TRUE(Same(driver.WindowRect(Window()), normal));

    // Given another size, a maximised window is maximised no longer.
    Do([this] { ShowWindow(Window(), SW_SHOWMAXIMIZED); });
    Do([this] { SetWindowPos(Window(), nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER); });
    EXPECT_FALSE(IsZoomed(Window()));
    EXPECT_EQ(OnScreen().description.state, WindowState::Normal);
}
