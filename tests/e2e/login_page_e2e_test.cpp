// The login page in the launcher window: where it shows, how a person uses it, and what it
// cannot reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/test_pages.h"
#include "tests/e2e/x_client.h"
#include "tests/e2e/xvfb_server.h"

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

// Until the page has painted, the view's place shows the skin's loading panel; then the page,
// with nothing between: neither the window's undrawn inside (black) nor an empty view (white).
// The page comes late, so that the watch starts well before it.
TEST(LoginPageArrival, GoesFromTheSkinsPanelStraightToThePage) {
    Resource page(LoginPage());
    page.delay = std::chrono::milliseconds(1500);
    TestWebServer site(std::map<std::string, Resource>{{kLoginPagePath, page}});
    LauncherSession session(ArtifactsOf("GoesFromTheSkinsPanelStraightToThePage"));
    const Point origin = CentredBackgroundOrigin(XvfbServer::kWidth, XvfbServer::kHeight);
    const WindowGeometry view{origin.x + kLoginView.left, origin.y + kLoginView.top,
                              kLoginView.right - kLoginView.left,
                              kLoginView.bottom - kLoginView.top};
    int panels = 0;
    int blanks = 0;
    bool pageShown = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pageShown && std::chrono::steady_clock::now() < deadline) {
        const std::vector<unsigned> pixels = session.Client().ScreenPixels(view);
        pageShown = pixels.front() == kLoginPageColour && pixels.back() == kLoginPageColour;
        const auto many = [&pixels](unsigned colour) {
            return std::count(pixels.begin(), pixels.end(), colour) * 4 >
                   static_cast<std::ptrdiff_t>(pixels.size());
        };
        if (many(0x000000) || many(0xFFFFFF)) {
            ++blanks;
        } else if (!pageShown) {
            ++panels;
        }
    }
    session.Shoot("page-arrived");
    ASSERT_TRUE(pageShown) << "the login page did not show";
    EXPECT_GT(panels, 0) << "the page showed before the watch began";
    EXPECT_EQ(blanks, 0) << "pictures of an undrawn or empty view between panel and page";
}

}  // namespace
}  // namespace e2e
