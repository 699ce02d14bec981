#include <gtest/gtest.h>

#include <algorithm>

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
