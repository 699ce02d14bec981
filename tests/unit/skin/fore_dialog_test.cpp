// The launcher window's base over the background: colour-keyed, following, maximising,
// closing.
#include <gtest/gtest.h>

#include "launcher_windows.h"
#include "platform/gdi/gdi_internal.h"
#include "res/resource.h"

using skin_test::BackAndFore;

namespace {

void ExpectSameRect(const RECT& a, const RECT& b) {
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.bottom, b.bottom);
}

}  // namespace

TEST(ForeDialogBase, IsAColourKeyedPopupWithoutItsOwnTaskbarButton) {
    BackAndFore windows;
    HWND fore = windows.Fore();
    ASSERT_NE(fore, nullptr);
    EXPECT_EQ(GetWindow(fore, GW_OWNER), windows.Back());
    DWORD style = static_cast<DWORD>(GetWindowLongW(fore, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(fore, GWL_EXSTYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME));
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_FALSE(exStyle & (WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME));
    ASSERT_TRUE(windows.driver.OnScreen(fore));
    const auto& presented = windows.driver.Backend().Presented().at(fore);
    EXPECT_EQ(presented.transparency, platform::Transparency::ColourKey);
    EXPECT_EQ(presented.key, RGB(0, 0, 0));
    EXPECT_FALSE(presented.description.taskbarEntry);
}

// The taskbar follows the extended style of a window already on screen.
TEST(ForeDialogBase, TakesAndGivesUpATaskbarEntryWithItsExtendedStyleWhileShown) {
    BackAndFore windows;
    HWND fore = windows.Fore();
    ASSERT_TRUE(windows.driver.OnScreen(fore));
    const auto entry = [&] {
        return windows.driver.Backend().Presented().at(fore).description.taskbarEntry;
    };
    const auto modify = [&](DWORD remove, DWORD add) {
        windows.driver.OnProgramThread([=] { CWnd::FromHandle(fore)->ModifyStyleEx(remove, add); });
    };
    modify(0, WS_EX_APPWINDOW);
    EXPECT_TRUE(entry());
    modify(WS_EX_LAYERED, 0);
    EXPECT_TRUE(entry()) << "another style change leaves the entry alone";
    modify(WS_EX_APPWINDOW, 0);
    EXPECT_FALSE(entry());
    // Unowned windows have one without asking; a tool window has none.
    HWND back = windows.Back();
    const auto backEntry = [&] {
        return windows.driver.Backend().Presented().at(back).description.taskbarEntry;
    };
    ASSERT_TRUE(backEntry());
    windows.driver.OnProgramThread(
        [=] { CWnd::FromHandle(back)->ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW); });
    EXPECT_FALSE(backEntry());
}

TEST(ForeDialogBase, FollowsEveryMoveOfTheBackgroundUntilAGamePageIsReached) {
    BackAndFore windows;
    POINT start = windows.SeeThroughPoint();
    ASSERT_GE(start.x, 0) << "no see-through pixel over the background's picture";
    auto& driver = windows.driver;

    // A press on a see-through pixel reaches the background, which drags both windows.
    RECT before = driver.WindowRect(windows.Back());
    driver.Press(start);
    const POINT steps[] = {{17, 3}, {40, -25}, {-66, 12}, {5, 90}};
    for (POINT d : steps) {
        driver.MoveMouse(POINT{start.x + d.x, start.y + d.y});
        RECT back = driver.WindowRect(windows.Back());
        EXPECT_EQ(back.left, before.left + d.x);
        EXPECT_EQ(back.top, before.top + d.y);
        ExpectSameRect(driver.WindowRect(windows.Fore()), back);
    }
    driver.Release(POINT{start.x + 5, start.y + 90});

    // Once a game page has been seen the launcher window stays where it is.
    windows.back.Launcher()->m_bGameReached = 1;
    RECT foreBefore = driver.WindowRect(windows.Fore());
    POINT again = windows.SeeThroughPoint();
    ASSERT_GE(again.x, 0);
    driver.Drag(again, POINT{again.x + 30, again.y + 20});
    RECT back = driver.WindowRect(windows.Back());
    EXPECT_EQ(back.left, foreBefore.left + 30);
    ExpectSameRect(driver.WindowRect(windows.Fore()), foreBefore);
}

TEST(ForeDialogBase, APressOnItsOwnPixelsDoesNotDragTheBackground) {
    BackAndFore windows;
    HWND button = GetDlgItem(windows.Fore(), static_cast<int>(IDC_LOGIN_CLOSE));
    ASSERT_NE(button, nullptr);
    RECT r = windows.driver.WindowRect(button);
    RECT before = windows.driver.WindowRect(windows.Back());
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    windows.driver.Drag(centre, POINT{centre.x + 50, centre.y + 40});
    ExpectSameRect(windows.driver.WindowRect(windows.Back()), before);
}

TEST(ForeDialogBase, ToggleMaximiseCoversExactlyTheWorkArea) {
    const RECT workAreas[] = {
        {0, 0, 1920, 1040},   // taskbar at the bottom
        {60, 0, 1920, 1080},  // at the left
        {0, 40, 1920, 1080},  // at the top
    };
    for (const RECT& work : workAreas) {
        SCOPED_TRACE(::testing::Message() << "work area " << work.left << "," << work.top);
        BackAndFore windows(work);
        CForeDialogBase* fore = windows.back.Launcher();
        RECT normal = windows.driver.WindowRect(fore->m_hWnd);
        struct Step {
            int force;
            bool maximised;
        };
        // Unforced from normal, forced while maximised, unforced back, forced from normal.
        for (Step step : {Step{0, true}, Step{1, true}, Step{0, false}, Step{1, true}}) {
            fore->ToggleMaximise(step.force);
            windows.driver.RunUntilIdle();
            EXPECT_EQ(fore->m_bMaximised, step.maximised ? 1 : 0);
            EXPECT_EQ(IsZoomed(fore->m_hWnd) != FALSE, step.maximised);
            ExpectSameRect(windows.driver.WindowRect(fore->m_hWnd), step.maximised ? work : normal);
            EXPECT_TRUE(windows.driver.OnScreen(fore->m_hWnd));
        }
    }
}

TEST(ForeDialogBase, RepaintingKeepsOneKeyColourBrush) {
    BackAndFore windows;
    HWND fore = windows.Fore();
    POINT see = windows.SeeThroughPoint();
    ASSERT_GE(see.x, 0);
    RECT r = windows.driver.WindowRect(fore);
    const int objects = platform::gdi::LiveObjectCount();
    for (int i = 0; i < 25; ++i) {
        InvalidateRect(fore, nullptr, TRUE);
        windows.driver.RunUntilIdle();
        ASSERT_EQ(platform::gdi::LiveObjectCount(), objects) << "after repaint " << i;
    }
    EXPECT_EQ(windows.driver.Pixel(fore, see.x - r.left, see.y - r.top), 0xFF000000u);
}

TEST(ForeDialogBase, CancelClosesTheBackgroundFirstAndEndsTheProgram) {
    skin_test::EventLog().clear();
    platform::headless::TestDriver driver;
    driver.SetScreen(skin_test::kScreen, RECT{0, 0, 1920, 1040});
    driver.RunProgram([] {
        skin_test::GdiplusSession gdiplus;
        skin_test::TestBack background;
        background.DoModal();
    });
    HWND back = driver.FindTopLevel(L"Vorlane登录器");
    ASSERT_NE(back, nullptr);
    // Give the launcher window the keyboard, then cancel it with Escape.
    HWND fore = nullptr;
    for (HWND top : driver.TopLevels()) {
        fore = GetWindow(top, GW_OWNER) == back ? top : fore;
    }
    ASSERT_NE(fore, nullptr);
    HWND button = GetDlgItem(fore, static_cast<int>(IDC_LOGIN_MINIMISE));
    driver.OnProgramThread([button] { SetFocus(button); });
    ASSERT_EQ(GetActiveWindow(), fore);
    ASSERT_FALSE(driver.ProgramFinished());
    driver.Key(VK_ESCAPE);
    EXPECT_TRUE(driver.ProgramFinished());
    EXPECT_EQ(skin_test::EventLog(),
              (std::vector<std::string>{"launcher cancel", "background closes under the launcher",
                                        "launcher hidden"}));
}
