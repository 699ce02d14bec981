// The portal buttons of the real game window open their pages in the player's default browser.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/launcher_session.h"
#include "tests/e2e/private_home.h"
#include "tests/e2e/test_web_server.h"
#include "tests/e2e/xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kOrigin = "http://127.0.0.1:18080";
constexpr int kWidth = XvfbServer::kWidth;
constexpr int kHeight = XvfbServer::kHeight;
constexpr unsigned kGameColour = 0x2A6B3C;

// The login page goes straight on to a game page, which tells each time it loads.
const char* const kLoginPage =
    "<!doctype html><html><body><script>"
    "location.replace('/play.html?gkey=kedo&skey=s1');"
    "</script></body></html>";
const char* const kGamePage =
    "<!doctype html><html><body style='background:#2a6b3c'><script>"
    "fetch('/report?game=loaded');"
    "</script></body></html>";

// Where the portal buttons sit in the game window's title bar: 42 x 23 at y 8, from the right.
struct Portal {
    int fromRight;
    const char* type;
};
constexpr Portal kPortals[] = {{343, "home"}, {249, "pay"}, {296, "cs"}, {202, "bbs"}};

TEST(PortalLinksOnScreen, EachButtonOpensItsAddressInTheDefaultBrowserAndTheGameStays) {
    const std::string artifacts = ArtifactsOf("PortalLinks");
    TestWebServer site({{"/mini/kedo/login.html", kLoginPage}, {"/play.html", kGamePage}});
    PrivateHome home(std::filesystem::path(artifacts) / "home");
    home.RegisterRecordingBrowser();
    LauncherSession session(artifacts, {.home = &home});
    // Reaching the game page switches to the game layout, which loads the page once more.
    ASSERT_EQ(site.WaitForReports("game", 2, 20s).size(), 2u) << "the game page did not load";

    // The game window fills the work area, here the whole screen, with the game page inside.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (session.Shoot("game-window")->Pixel(kWidth / 2, kHeight / 2) != kGameColour) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no game window";
        std::this_thread::sleep_for(100ms);
    }

    std::vector<std::string> expected;
    for (const Portal& portal : kPortals) {
        SCOPED_TRACE(portal.type);
        session.Input().Click(kWidth - portal.fromRight + 21, 8 + 11);
        expected.push_back(std::string(kOrigin) + "/op/url?g=3&type=" + portal.type + "&u=43-1-1");
        EXPECT_EQ(home.WaitForOpenedAddresses(expected.size(), 10s), expected);
    }
    EXPECT_EQ(site.Reports("game").size(), 2u) << "the game page was loaded again";
    session.Shoot("after-portals");
}

}  // namespace
}  // namespace e2e
