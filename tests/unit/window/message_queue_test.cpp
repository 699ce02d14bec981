#include <gtest/gtest.h>

#include "probe_dialog.h"

namespace {

TEST_F(WindowModelTest, TimersFireOnlyWhenTheClockReachesThem) {
    RunModal();
    driver.Backend().Post([this] { dialog.SetTimer(7, 400, nullptr); });
    driver.RunUntilIdle();
    size_t mark = dialog.log.size();
    driver.Advance(399);
    EXPECT_TRUE(Since(mark).empty());
    driver.Advance(1);
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"timer 7"}));
    driver.Advance(1200);
    EXPECT_EQ(Since(mark).size(), 4u);
}

}  // namespace
