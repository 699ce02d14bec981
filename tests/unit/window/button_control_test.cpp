#include <gtest/gtest.h>

#include "probe_dialog.h"

namespace {

TEST_F(WindowModelTest, ClickOnAButtonSendsOneCommandAndDragOutSendsNone) {
    RunModal();
    HWND ok = GetDlgItem(dialog.m_hWnd, IDOK);
    RECT r = driver.WindowRect(ok);
    POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    driver.Drag(inside, POINT{r.right + 30, r.bottom + 30});
    EXPECT_FALSE(driver.ProgramFinished());
    EXPECT_EQ(dialog.okCount, 0);
    driver.Advance(600);
    driver.Click(inside);
    EXPECT_EQ(dialog.okCount, 1);
    EXPECT_TRUE(driver.ProgramFinished());
    EXPECT_EQ(result, IDOK);
}

}  // namespace
