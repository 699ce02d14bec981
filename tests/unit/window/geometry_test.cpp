#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "probe_dialog.h"

namespace {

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
