#include <gtest/gtest.h>

#include "probe_dialog.h"

namespace {

TEST_F(WindowModelTest, ALayeredWindowOfAlphaZeroShowsNothingAndTakesNoPress) {
    RunModal();
    HWND hwnd = dialog.m_hWnd;
    HWND ok = GetDlgItem(hwnd, IDOK);
    RECT r = driver.WindowRect(ok);
    POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    auto setAlpha = [&](BYTE alpha) {
        driver.OnProgramThread([hwnd, alpha] {
            SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
            SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
        });
        driver.RunUntilIdle();
    };
    setAlpha(0);
    EXPECT_FALSE(driver.OnScreen(hwnd));
    driver.Click(inside);
    EXPECT_EQ(dialog.okCount, 0);
    setAlpha(255);
    EXPECT_TRUE(driver.OnScreen(hwnd));
    driver.Click(inside);
    EXPECT_EQ(dialog.okCount, 1);
}

}  // namespace
