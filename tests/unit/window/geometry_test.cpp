#include <gtest/gtest.h>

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

}  // namespace
