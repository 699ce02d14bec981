// The web process behind each view (login, game, chat) killed ten times over: each time the
// page comes back and the launcher goes on. A page that a form's POST gave is loaded again
// without sending the form again.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/expected_layout.h"
#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/test_pages.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/web_processes.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 10;
// A page that lived this long after coming back no longer counts as crashing in a loop, so
// that it comes back at once; a little more than the launcher's own measure.
constexpr auto kPageSettled = 2500ms;
constexpr const char* kChatPath = "/chat.html";
constexpr const char* kWelcomePath = "/welcome.html";
constexpr const char* kStamp = "String(performance.timeOrigin)";

// Each page reports one stamp of its own document under its key every time it loads.
std::string StampedPage(const std::string& key, const std::string& body,
                        const std::string& more = "") {
    return ScriptPage(
        body, "var stamp = " + std::string(kStamp) + ";\nreport({" + key + ": stamp});\n" + more);
}

// The login page: a form whose password field lies at kFirstInputBox and which Enter sends
// (POST) to the welcome page; or, `goingOn`, a page that goes on to the game page at once.
std::string CrashLoginPage(bool goingOn) {
    if (goingOn) {
        return StampedPage("login", "", std::string("location.href = '") + kGameAddress + "';");
    }
    const std::string box = "position:absolute;left:" + std::to_string(kFirstInputBox[0]) +
                            "px;top:" + std::to_string(kFirstInputBox[1]) +
                            "px;width:" + std::to_string(kFirstInputBox[2]) +
                            "px;height:" + std::to_string(kFirstInputBox[3]) + "px";
    return StampedPage("login", std::string("<form method=\"post\" action=\"") + kWelcomePath +
                                    "\"><input type=\"hidden\" name=\"user\" value=\"ann\">"
                                    "<input type=\"password\" name=\"password\" style=\"" +
                                    box +
                                    "\"><input type=\"submit\" style=\"display:none\">"
                                    "</form>");
}

// A chat page that also names the agent after its own stamp.
std::string CrashChatPage() {
    return StampedPage("chat", "", R"(
(function name() {
  if (typeof window.external === 'object') {
    window.external.getGsName(stamp);
  } else {
    setTimeout(name, 50);
  }
})();
)");
}

class CrashingViewsOnScreen : public ::testing::Test {
protected:
    void Start(bool loginGoesOn) {
        artifacts_ = ArtifactsOf(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(artifacts_);
        site_ = std::make_unique<TestWebServer>(
            std::map<std::string, Resource>{
                {kLoginPagePath, Resource(CrashLoginPage(loginGoesOn))},
                {"/game.html", Resource(StampedPage("game", "<p>game</p>"))},
                {kPlatformPath, Resource(PlatformReply(kChatPath), "text/plain; charset=utf-8")},
                {kChatPath, Resource(CrashChatPage())},
                {kWelcomePath, Resource(StampedPage("welcomeAgain", "<p>welcome back</p>"))},
            },
            TestWebServer::FormAnswers{
                {{kWelcomePath, Resource(StampedPage("posted", "<p>welcome</p>"))}}});
        session_ = std::make_unique<LauncherSession>(artifacts_);
    }
    void TearDown() override {
        session_.reset();
        site_.reset();
    }

    // The stamp of the `count`th load of the page reporting under `key`, once it has lived
    // long enough; nothing if it does not come.
    std::optional<std::string> SettledLoad(const std::string& key, std::size_t count) {
        const std::vector<std::string> loads = site_->WaitForReports(key, count, 30s);
        if (loads.size() < count) {
            return std::nullopt;
        }
        const Clock::time_point seen = Clock::now();
        WaitUntil([&] { return Clock::now() - seen > kPageSettled; }, kPageSettled + 1s);
        return loads.back();
    }

    // The one live web process besides `others`, waiting for it to be the only one.
    pid_t ProcessBesides(const std::set<pid_t>& others) {
        std::set<pid_t> left;
        WaitUntil(
            [&] {
                left = WebProcessesOf(session_->Launcher().Pid());
                for (const pid_t other : others) {
                    left.erase(other);
                }
                return left.size() == 1;
            },
            10s);
        return left.size() == 1 ? *left.begin() : 0;
    }

    // Kills the process of the view whose page reports under `key` ten times, each time once
    // the page has come back; `other` is the other view's process (0 when there is none).
    void KillTenTimes(const std::string& key, pid_t other) {
        // The page's first load counts even when it has not reported yet.
        const std::size_t before = std::max<std::size_t>(site_->Reports(key).size(), 1);
        for (int kill = 1; kill <= kKills; ++kill) {
            ASSERT_TRUE(SettledLoad(key, before + kill - 1)) << "the page did not come back";
            const pid_t process = ProcessBesides({other});
            ASSERT_NE(process, 0) << "no web process for " << key << " before kill " << kill;
            ::kill(process, SIGKILL);
            ASSERT_TRUE(WaitUntil(
                [&] { return WebProcessesOf(session_->Launcher().Pid()).count(process) == 0; },
                5s));
            ASSERT_FALSE(session_->Launcher().Exited()) << "the launcher ended at kill " << kill;
        }
        EXPECT_TRUE(SettledLoad(key, before + kKills))
            << "the page did not come back after the last kill";
        session_->Shoot(key + "-after-kills");
        EXPECT_FALSE(session_->Launcher().Exited());
    }

    // Once the game layout has both views: the chat view's process, the younger one.
    std::pair<pid_t, pid_t> GameAndChatProcesses() {
        EXPECT_TRUE(SettledLoad("game", 1));
        EXPECT_TRUE(SettledLoad("chat", 1));
        std::set<pid_t> both;
        WaitUntil(
            [&] {
                both = WebProcessesOf(session_->Launcher().Pid());
                return both.size() == 2;
            },
            10s);
        const pid_t chat = YoungestOf(both);
        both.erase(chat);
        return {both.empty() ? 0 : *both.begin(), chat};
    }

    std::string artifacts_;
    std::unique_ptr<TestWebServer> site_;
    std::unique_ptr<LauncherSession> session_;
};

TEST_F(CrashingViewsOnScreen, LoginViewComesBackAndNeverSendsTheFormAgain) {
    Start(false);
    KillTenTimes("login", 0);

    // The player sends the form: one POST, whose answer is then killed.
    const Point origin = CentredBackgroundOrigin(XvfbServer::kWidth, XvfbServer::kHeight);
    const Point field{origin.x + kLoginView.left + kFirstInputBox[0] + 20,
                      origin.y + kLoginView.top + kFirstInputBox[1] + 16};
    session_->Input().Click(field.x, field.y);
    session_->Input().Type("hunter2");
    session_->Input().Key("Return");
    ASSERT_TRUE(SettledLoad("posted", 1)) << "the form was not sent";
    ASSERT_EQ(site_->Posts(kWelcomePath), 1);
    const pid_t process = ProcessBesides({});
    ASSERT_NE(process, 0);
    ::kill(process, SIGKILL);

    // The page comes back by a plain load of its address; the form went once.
    EXPECT_TRUE(SettledLoad("welcomeAgain", 1)) << "the answer page did not come back";
    EXPECT_EQ(site_->Posts(kWelcomePath), 1) << "the password was sent again unasked";
    EXPECT_EQ(site_->Reports("posted").size(), 1u);
    EXPECT_FALSE(session_->Launcher().Exited());
}

TEST_F(CrashingViewsOnScreen, GameViewComesBackInTheGameLayout) {
    Start(true);
    const auto [game, chat] = GameAndChatProcesses();
    ASSERT_NE(game, 0);
    KillTenTimes("game", chat);
    // Still the maximised game window.
    EXPECT_TRUE(session_->Client()
                    .FindWindowAt(session_->Launcher().Pid(),
                                  WindowGeometry{0, 0, XvfbServer::kWidth, XvfbServer::kHeight})
                    .has_value());
    EXPECT_EQ(WebProcessesOf(session_->Launcher().Pid()).count(chat), 1u)
        << "the chat view's process went too";
}

TEST_F(CrashingViewsOnScreen, ChatViewComesBackWithItsBridge) {
    Start(true);
    const auto [game, chat] = GameAndChatProcesses();
    ASSERT_NE(chat, 0);
    KillTenTimes("chat", game);
    // The page that came back last named the agent through its bridge: the call button opens
    // the chat window titled with that name.
    const std::string last = site_->Reports("chat").back();
    const Point call = CallButtonInGame(XvfbServer::kWidth);
    session_->Input().Click(call.x, call.y);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return session_->Client()
                .FindWindow(session_->Launcher().Pid(), last + kTalkingWithYou)
                .has_value();
        },
        10s))
        << "no chat window named " << last;
    session_->Shoot("chat-window");
}

}  // namespace
}  // namespace e2e
