// The login page in the launcher window: where it shows, how a person uses it, and what it
// cannot reach.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/test_pages.h"

namespace e2e {
namespace {

using LoginPageOnScreen = LauncherOnScreen;

// A vertical scroll bar would take the view's rightmost 15 px column.
TEST_F(LoginPageOnScreen, FillsItsPlaceInTheSkinWithoutScrollBars) {
    const auto shot = session_->Shoot("login-page");
    ExpectLoginViewAt(*shot, origin_);
    int wrong = 0;
    for (int y = kLoginView.top; y < kLoginView.bottom; ++y) {
        for (int x = kLoginView.right - 15; x < kLoginView.right; ++x) {
            const Point at = OnScreen({x, y});
            if (shot->Pixel(at.x, at.y) != kLoginPageColour) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the view's right edge are not the page's";
    const Point bottomRow = OnScreen({kLoginView.left + 100, kLoginView.bottom - 5});
    EXPECT_EQ(shot->Pixel(bottomRow.x, bottomRow.y), kLoginPageColour);
}

TEST_F(LoginPageOnScreen, APersonCanClickIntoTheFirstFieldAndType) {
    const Point field = OnScreen({kLoginView.left + kFirstInputBox[0] + kFirstInputBox[2] / 2,
                                  kLoginView.top + kFirstInputBox[1] + kFirstInputBox[3] / 2});
    session_->Input().Click(field.x, field.y);
    session_->Input().Type("hello");
    EXPECT_TRUE(site_->WaitForReport("typed", "hello", std::chrono::seconds(5)));
    session_->Shoot("typed");
}

TEST_F(LoginPageOnScreen, EscapeDoesNotCloseTheLauncher) {
    const Point inPage = OnScreen({kLoginView.left + 400, kLoginView.top + 300});
    session_->Input().Click(inPage.x, inPage.y);
    session_->Input().Key("Escape");
    EXPECT_FALSE(session_->Launcher().WaitForExit(std::chrono::milliseconds(1500)).has_value())
        << "the launcher ended after Escape";
    ExpectLoginViewAt(*session_->Shoot("after-escape"), origin_);
}

TEST_F(LoginPageOnScreen, HasNoBridgeToTheLauncher) {
    const std::vector<std::string> seen =
        site_->WaitForReports("external", 2, std::chrono::seconds(8));
    EXPECT_EQ(seen, (std::vector<std::string>{"undefined", "undefined"}));
    // Not even the channel a bridge would use is there.
    const std::vector<std::string> channels = site_->Reports("channels");
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_TRUE(channels[0] == "none" || channels[0] == "0:undefined") << channels[0];
}

}  // namespace
}  // namespace e2e
