#include <gtest/gtest.h>

#include "probe_dialog.h"

namespace {

TEST_F(WindowModelTest, CreateComesBeforeInitDialogAndShowingActivates) {
    RunModal();
    ASSERT_GE(dialog.log.size(), 3u);
    EXPECT_EQ(dialog.log[0], "create");
    auto init = std::find(dialog.log.begin(), dialog.log.end(), "initdialog");
    auto activate = std::find(dialog.log.begin(), dialog.log.end(), "activate 1");
    ASSERT_NE(init, dialog.log.end());
    ASSERT_NE(activate, dialog.log.end());
    EXPECT_LT(init, activate);
    EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
}

TEST_F(WindowModelTest, MinimiseDeactivatesWithTheFlagAndRestoreActivates) {
    RunModal();
    HWND hwnd = dialog.m_hWnd;
    size_t mark = dialog.log.size();
    driver.Backend().Post([hwnd] { SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0); });
    driver.RunUntilIdle();
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_FALSE(driver.OnScreen(hwnd));
    // On the screen it becomes an icon; it is not withdrawn.
    EXPECT_TRUE(driver.Backend().Presented().at(hwnd).minimised);
    EXPECT_TRUE(driver.Backend().Presented().at(hwnd).visible);
    std::vector<std::string> minimised = Since(mark);
    EXPECT_NE(std::find(minimised.begin(), minimised.end(), "activate 0 minimised"),
              minimised.end());
    EXPECT_NE(std::find(minimised.begin(), minimised.end(), "size 1 0x0"), minimised.end());

    mark = dialog.log.size();
    driver.RestoreFromTaskbar(hwnd);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_TRUE(driver.OnScreen(hwnd));
    EXPECT_FALSE(driver.Backend().Presented().at(hwnd).minimised);
    std::vector<std::string> restored = Since(mark);
    EXPECT_NE(std::find(restored.begin(), restored.end(), "activate 1"), restored.end());
}

}  // namespace
