// The operator breaking at each step of a session, on the real engine: the login page, the game
// page, the platform request and the chat page each refused, left unanswered, answered late,
// cut off, answered with garbage, made 50 MB or redirected without end. Whatever comes, the
// launcher keeps answering its player, tells them what it can, keeps its memory, and its close
// or exit button ends it cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/e2e/expected_layout.h"
#include "tests/e2e/fault_server.h"
#include "tests/e2e/game_window_marks.h"
#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/process_memory.h"
#include "tests/e2e/test_pages.h"
#include "tests/e2e/wait_until.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The notice's background.
constexpr unsigned kNoticeColour = 0x10151F;
// Far above what a session takes (about 100 MB for the launcher itself, some 600 MB for the
// whole tree in the game layout), far below a page's text kept whole or an engine gone wild.
constexpr double kLauncherPssBoundMb = 250;
constexpr double kTreePssBoundMb = 2000;
// The exit button of the maximised game window.
constexpr Box kExitButton{XvfbServer::kWidth - 38, 0, XvfbServer::kWidth - 5, 35};

enum class Step { Login, Game, Platform, Chat };

const char* StepName(Step step) {
    switch (step) {
        case Step::Login:
            return "Login";
        case Step::Game:
            return "Game";
        case Step::Platform:
            return "Platform";
        case Step::Chat:
            return "Chat";
    }
    return "?";
}

// The address each step asks for (the game page's with its game and server keys, the
// platform's with its signed query).
const char* PathOf(Step step) {
    switch (step) {
        case Step::Login:
            return kLoginPagePath;
        case Step::Game:
            return kGamePagePath;
        case Step::Platform:
            return "/client.html";
        case Step::Chat:
            return "/chat.html";
    }
    return "";
}

// A fault of the site, or its absence: nobody listens where the step asks.
struct Breakage {
    Fault fault;
    bool refused;
};

std::string BreakageName(const Breakage& breakage) {
    return breakage.refused ? "Refused" : FaultName(breakage.fault);
}

// How the cases are named in the test's output.
void PrintTo(Step step, std::ostream* out) {
    *out << StepName(step);
}
void PrintTo(const Breakage& breakage, std::ostream* out) {
    *out << BreakageName(breakage);
}

std::string ColourPage(unsigned colour, const std::string& script) {
    char css[8];
    std::snprintf(css, sizeof css, "#%06X", colour);
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>") +
           "html,body{margin:0;height:100%;overflow:hidden;background:" + css +
           "}</style></head><body><script>" + script + "</script></body></html>";
}

// A session that runs by itself: the login page goes on to the game page, the platform accepts
// the request, and the chat page names its agent.
std::map<std::string, Route> WorkingSite() {
    const std::string game = std::string(kGamePagePath) + "?gkey=kedo&skey=12";
    return {
        {kLoginPagePath,
         Route{ColourPage(kLoginPageColour,
                          "setTimeout(function () { location.href = '" + game + "'; }, 300);")}},
        {kGamePagePath, Route{GamePage()}},
        {PathOf(Step::Platform),
         Route{"{\"errno\":\"0\",\"data\":{\"gsurl\":\"http://127.0.0.1:18080/chat.html\","
               "\"user_name\":\"ann\",\"server_name\":\"S12\"}}",
               Fault::None, "text/plain; charset=utf-8"}},
        {PathOf(Step::Chat),
         Route{ColourPage(0x16171C,
                          "(function name() { if (window.external && window.external.getGsName) "
                          "{ window.external.getGsName('\xE5\xAE\xA2\xE6\x9C\x8D'); } else { "
                          "setTimeout(name, 100); } })();")}},
    };
}

// The launcher against a site that breaks, with what the tests look for on screen and in memory.
class LauncherAgainstFaults : public ::testing::Test {
protected:
    void TearDown() override {
        session_.reset();
        site_.reset();
    }

    void Start(const std::string& name, std::map<std::string, Route> routes) {
        site_ = std::make_unique<FaultServer>(std::move(routes));
        StartLauncher(name);
    }
    void StartLauncher(const std::string& name) {
        artifacts_ = ArtifactsOf("BrokenOperator/" + name);
        std::filesystem::create_directories(artifacts_);
        origin_ = CentredBackgroundOrigin(XvfbServer::kWidth, XvfbServer::kHeight);
        session_ = std::make_unique<LauncherSession>(artifacts_);
    }

    bool GameLayout() {
        const pid_t pid = session_->Launcher().Pid();
        return session_->Client()
            .FindWindowAt(pid, {0, 0, XvfbServer::kWidth, XvfbServer::kHeight})
            .has_value();
    }
    // The close button of the login layout or the exit button of the game layout.
    Box EndButton() {
        if (GameLayout()) {
            return kExitButton;
        }
        const auto& c = kCloseButton;
        return {origin_.x + c.left, origin_.y + c.top, origin_.x + c.right, origin_.y + c.bottom};
    }
    std::size_t Digest(const Box& box, const std::string& shot) {
        const auto picture = session_->Shoot(shot);
        std::size_t digest = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                digest = digest * 131 + picture->Pixel(x, y);
            }
        }
        return digest;
    }
    // The launcher's own thread answers: the button under the pointer shows its hover face.
    bool AnswersThePointer() {
        session_->Input().MoveTo(5, XvfbServer::kHeight - 5);
        const Box button = EndButton();
        const std::size_t resting = Digest(button, "button-resting");
        session_->Input().MoveTo((button.left + button.right) / 2,
                                 (button.top + button.bottom) / 2);
        const bool hovered =
            WaitUntil([&] { return Digest(button, "button-hovered") != resting; }, 5s);
        session_->Input().MoveTo(5, XvfbServer::kHeight - 5);
        return hovered;
    }
    // The notice fills a good part of the screen: the login view or the game window's.
    bool NoticeShows() {
        const auto shot = session_->Shoot("notice");
        int seen = 0;
        for (int y = 0; y < XvfbServer::kHeight; y += 10) {
            for (int x = 0; x < XvfbServer::kWidth; x += 10) {
                seen += shot->Pixel(x, y) == kNoticeColour;
            }
        }
        return seen > 2000;
    }
    bool GameShows() {
        const auto shot = session_->Shoot("game");
        return shot->Pixel(XvfbServer::kWidth / 2, XvfbServer::kHeight / 2) == kGamePageColour;
    }
    // Waits for `ready` as WaitUntil does, noting the largest PSS seen meanwhile.
    bool WaitWatchingMemory(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
        return WaitUntil(
            [&] {
                NoteMemory();
                return ready();
            },
            timeout);
    }
    void NoteMemory() {
        const pid_t pid = session_->Launcher().Pid();
        peakOwnMb_ = std::max(peakOwnMb_, PssMb(pid));
        peakTreeMb_ = std::max(peakTreeMb_, TreePssMb(pid));
    }
    void ExpectMemoryBounded(double treeBoundMb = kTreePssBoundMb) {
        NoteMemory();
        std::printf("PSS in %s, at most: launcher %.0f MB, with its web processes %.0f MB\n",
                    artifacts_.c_str(), peakOwnMb_, peakTreeMb_);
        EXPECT_LT(peakOwnMb_, kLauncherPssBoundMb);
        EXPECT_LT(peakTreeMb_, treeBoundMb);
    }
    void ExpectCleanClose() {
        const Box button = EndButton();
        session_->Input().Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        const auto status = session_->Launcher().WaitForExit(10s);
        ASSERT_TRUE(status.has_value()) << "the button did not end the launcher";
        EXPECT_EQ(*status, 0);
    }

    std::string artifacts_;
    Point origin_{};
    std::unique_ptr<FaultServer> site_;
    std::unique_ptr<LauncherSession> session_;
    double peakOwnMb_ = 0;
    double peakTreeMb_ = 0;
};

class BrokenOperator : public LauncherAgainstFaults,
                       public ::testing::WithParamInterface<std::tuple<Step, Breakage>> {
protected:
    void SetUp() override { std::tie(step_, breakage_) = GetParam(); }

    // The site with this test's breakage (none at all when the login page is refused), and the
    // launcher.
    void StartBroken() {
        const std::string name = StepName(step_) + BreakageName(breakage_);
        std::map<std::string, Route> routes = WorkingSite();
        if (!breakage_.refused) {
            routes[PathOf(step_)].fault = breakage_.fault;
        } else if (step_ != Step::Login) {
            // The game page is loaded twice: once more when the game layout takes it over.
            routes[PathOf(Before(step_))].refuseAfter = Before(step_) == Step::Game ? 2 : 1;
        } else {
            StartLauncher(name);
            return;
        }
        Start(name, std::move(routes));
    }

    // The step was reached: the site was asked for the broken address, or, when it is refused,
    // for the one before.
    bool StepReached() {
        if (!breakage_.refused) {
            return site_->WaitForRequest(PathOf(step_), 30s);
        }
        return step_ == Step::Login || site_->WaitForRequest(PathOf(Before(step_)), 30s);
    }
    static Step Before(Step step) { return static_cast<Step>(static_cast<int>(step) - 1); }

    Step step_{};
    Breakage breakage_{};
};

TEST_P(BrokenOperator, TheLauncherAnswersTellsKeepsItsMemoryAndClosesCleanly) {
    StartBroken();
    ASSERT_TRUE(StepReached()) << "the session never came to the broken step";
    EXPECT_TRUE(AnswersThePointer()) << "the launcher did not answer while the step was broken";

    // A view the player sees shows the notice; the chat window's hidden browser leaves the
    // game window as it was, without a welcome line or a call button to a chat that is not there.
    const bool unanswered = breakage_.fault == Fault::Silent || breakage_.fault == Fault::Late;
    switch (step_) {
        case Step::Login:
        case Step::Game:
            EXPECT_TRUE(WaitWatchingMemory([&] { return NoticeShows(); }, unanswered ? 30s : 20s))
                << "the player was told nothing";
            break;
        case Step::Platform:
            EXPECT_FALSE(WaitUntil([&] { return WelcomeShows(*session_->Shoot("welcome")); }, 3s));
            EXPECT_TRUE(GameShows());
            break;
        case Step::Chat:
            EXPECT_TRUE(WaitUntil([&] { return WelcomeShows(*session_->Shoot("welcome")); }, 10s));
            EXPECT_FALSE(WaitUntil([&] { return CallButtonShows(*session_->Shoot("call")); }, 3s));
            EXPECT_TRUE(GameShows());
            break;
    }
    session_->Shoot("told");
    EXPECT_TRUE(AnswersThePointer()) << "the launcher did not answer after the broken step";
    ExpectMemoryBounded();
    ExpectCleanClose();
    EXPECT_FALSE(session_->Launcher().Crashed());
}

constexpr Breakage kBreakages[] = {
    {Fault::None, true},
    {Fault::Silent, false},
    {Fault::Late, false},
    {Fault::CutBody, false},
    {Fault::Garbage, false},
    {Fault::Huge, false},
    {Fault::EndlessRedirect, false},
};

INSTANTIATE_TEST_SUITE_P(EveryStep, BrokenOperator,
                         ::testing::Combine(::testing::Values(Step::Login, Step::Game,
                                                              Step::Platform, Step::Chat),
                                            ::testing::ValuesIn(kBreakages)),
                         [](const ::testing::TestParamInfo<std::tuple<Step, Breakage>>& info) {
                             return std::string(StepName(std::get<0>(info.param))) +
                                    BreakageName(std::get<1>(info.param));
                         });

// Script that allocates without end, some 200 MB a second.
constexpr const char* kHoardingScript =
    "var hoard = []; (function grow() { hoard.push(new Float64Array(262144).fill(hoard.length)); "
    "setTimeout(grow, 10); })();";

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The page's process is ended at its limit, the page loaded again and ended again; the notice
// says why; and however often the notice tries the page again, nothing grows past the limit and
// the launcher goes on.
TEST_F(LauncherAgainstFaults, AScriptAllocatingWithoutEndIsEndedAtItsLimitEachTime) {
    std::map<std::string, Route> routes = WorkingSite();
    routes[kLoginPagePath].body = ColourPage(kLoginPageColour, kHoardingScript);
    Start("AllocatingScript", std::move(routes));
    const auto ends = [&] {
        return Occurrences(session_->ErrorOutput(), "exceeded its memory limit");
    };
    EXPECT_TRUE(WaitWatchingMemory([&] { return NoticeShows(); }, 60s)) << "no notice";
    EXPECT_GE(ends(), 2);
    const int endsBefore = ends();
    EXPECT_TRUE(WaitWatchingMemory([&] { return ends() > endsBefore; }, 40s))
        << "the notice's next try was not ended";
    EXPECT_TRUE(WaitWatchingMemory([&] { return NoticeShows(); }, 20s));
    EXPECT_TRUE(AnswersThePointer());
    ExpectMemoryBounded();
    ExpectCleanClose();
}

// A page of 50 MB that does not say how long it is comes in whole: its process takes what it
// takes until it is ended at its limit, and the launcher keeps no more of its text than it
// reads. The engine looks at the footprint between its tasks, so one long layout of such a page
// may run well past the limit before the end comes: the bound of the tree is looser here.
TEST_F(LauncherAgainstFaults, APageOf50MbLeavesTheLauncherItsMemory) {
    std::map<std::string, Route> routes = WorkingSite();
    routes[kLoginPagePath].fault = Fault::HugeUnannounced;
    Start("Unannounced50Mb", std::move(routes));
    ASSERT_TRUE(site_->WaitForRequest(kLoginPagePath, 30s));
    // The page completes and takes the login view, white (its text may take long to paint), or
    // its process keeps being ended and the notice shows.
    const auto pageShows = [&] {
        const auto shot = session_->Shoot("page");
        int white = 0;
        int all = 0;
        for (int y = kLoginView.top; y < kLoginView.bottom; y += 10) {
            for (int x = kLoginView.left; x < kLoginView.right; x += 10, ++all) {
                white += shot->Pixel(origin_.x + x, origin_.y + y) == 0xFFFFFF;
            }
        }
        return white > all / 2;
    };
    EXPECT_TRUE(WaitWatchingMemory([&] { return NoticeShows() || pageShows(); }, 90s));
    EXPECT_TRUE(AnswersThePointer());
    ExpectMemoryBounded(4000);
    ExpectCleanClose();
}

// The same site unbroken takes the session through every step, so each broken case above
// breaks a step the launcher really comes to.
TEST(UnbrokenOperator, TheSiteTakesTheSessionToTheChatPage) {
    const std::string artifacts = ArtifactsOf("BrokenOperator/Unbroken");
    FaultServer site(WorkingSite());
    LauncherSession session(artifacts);
    EXPECT_TRUE(WaitUntil([&] { return CallButtonShows(*session.Shoot("call")); }, 30s));
    EXPECT_TRUE(WelcomeShows(*session.Shoot("welcome")));
    for (const Step step : {Step::Login, Step::Game, Step::Platform, Step::Chat}) {
        EXPECT_GE(site.Requests(PathOf(step)), 1) << StepName(step);
    }
}

}  // namespace
}  // namespace e2e
