// The browser host as a player meets it on the real engine: the operator down, silent or
// back; links that open windows, downloads, print and file dialogs; the page's process ending;
// a hidden window's browser.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/private_home.h"
#include "tests/e2e/test_pages.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/web_processes.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The notice's background.
constexpr unsigned kNoticeColour = 0x10151F;
const std::string kOrigin = "http://127.0.0.1:" + std::to_string(TestWebServer::kPort);

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A login page whose body is the login colour and holds `elements` (absolutely placed).
std::string PageWith(const std::string& elements) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", kLoginPageColour);
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>") +
           "html,body{margin:0;height:100%;background:" + colour +
           ";}.at{position:absolute;display:block;box-sizing:border-box;margin:0}</style></head>"
           "<body>" +
           elements + "</body></html>";
}

// A launcher with a home of its own, whose default browser only writes down what it was given.
class BrowserHostOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        artifacts_ = ArtifactsOf(::testing::UnitTest::GetInstance()->current_test_info()->name());
        home_ = std::make_unique<PrivateHome>(fs::path(artifacts_) / "home");
        home_->RegisterRecordingBrowser();
    }
    void TearDown() override {
        session_.reset();
        site_.reset();
    }

    void StartLauncher(std::map<std::string, std::string> environment = {}) {
        session_ = std::make_unique<LauncherSession>(
            artifacts_, LaunchOptions{.environment = std::move(environment), .home = home_.get()});
        origin_ = CentredBackgroundOrigin(XvfbServer::kWidth, XvfbServer::kHeight);
    }
    void StartSite(std::map<std::string, Resource> resources) {
        site_ = std::make_unique<TestWebServer>(std::move(resources));
    }

    Point OnScreen(Point inWindow) const {
        return {origin_.x + inWindow.x, origin_.y + inWindow.y};
    }
    void ClickInView(int x, int y) {
        const Point at = InView(x, y);
        session_->Input().Click(at.x, at.y);
    }
    Point InView(int x, int y) const { return OnScreen({kLoginView.left + x, kLoginView.top + y}); }
    // Whether the web view's place shows `colour` at both of its corners.
    bool ViewShows(unsigned colour, const std::string& shot = "view") {
        const auto picture = session_->Shoot(shot);
        const Point first = InView(3, 3);
        const Point last =
            InView(kLoginView.right - kLoginView.left - 4, kLoginView.bottom - kLoginView.top - 4);
        return picture->Pixel(first.x, first.y) == colour &&
               picture->Pixel(last.x, last.y) == colour;
    }
    bool WaitForView(unsigned colour, std::chrono::milliseconds timeout,
                     const std::string& shot = "view") {
        return WaitUntil([&] { return ViewShows(colour, shot); }, timeout);
    }
    std::string Opened() const {
        std::string all;
        for (const std::string& address : home_->OpenedAddresses()) {
            all += address + "\n";
        }
        return all;
    }
    bool StillRunning() { return !session_->Launcher().Exited(); }

    std::string artifacts_;
    std::unique_ptr<PrivateHome> home_;
    std::unique_ptr<TestWebServer> site_;
    std::unique_ptr<LauncherSession> session_;
    Point origin_{};
};

// The operator is down when the launcher starts and comes up a few seconds later: the notice
// shows in the launcher's language, then the login page, without a restart.
TEST_F(BrowserHostOnScreen, TheNoticeGivesWayToTheLoginPageOnceTheOperatorIsUp) {
    StartLauncher();
    ASSERT_TRUE(WaitForView(kNoticeColour, 20s, "notice"))
        << "no notice while the operator is down";
    StartSite({{kLoginPagePath, Resource{LoginPage()}}});
    EXPECT_TRUE(WaitForView(kLoginPageColour, 30s, "recovered"))
        << "the login page did not replace the notice";
    EXPECT_GE(site_->Requests(kLoginPagePath), 1);
    EXPECT_EQ(site_->WaitForReports("external", 1, 5s), std::vector<std::string>{"undefined"});
    EXPECT_TRUE(StillRunning());
}

// A server that takes the connection and never answers: the player is told, and once a real
// server is there the load that went on being tried shows the login page.
TEST_F(BrowserHostOnScreen, ASilentServerIsToldAndTheLoadGoesOnBeingTried) {
    // Not handed on to the launcher, which would keep the port after the test closes it.
    const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(silent, 0);
    const int yes = 1;
    setsockopt(silent, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(TestWebServer::kPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 16), 0);
    StartLauncher();
    const bool told = WaitForView(kNoticeColour, 30s, "silent");
    close(silent);
    ASSERT_TRUE(told) << "nothing told the player that the server does not answer";
    StartSite({{kLoginPagePath, Resource{LoginPage()}}});
    EXPECT_TRUE(WaitForView(kLoginPageColour, 45s, "answered"));
}

// Links to new windows go to the player's browser; the view keeps its page.
TEST_F(BrowserHostOnScreen, NewWindowsOpenInTheDefaultBrowserAndTheViewStays) {
    StartSite({{kLoginPagePath,
                Resource{PageWith("<a class=at href=\"/pay.html\" target=\"_blank\" "
                                  "style=\"left:40px;top:40px;width:200px;height:60px;"
                                  "background:#fff\">pay</a>"
                                  "<button class=at onclick=\"window.open('/forum.html')\" "
                                  "style=\"left:40px;top:160px;width:200px;height:60px\">forum"
                                  "</button>")}},
               {"/pay.html", Resource{"pay"}},
               {"/forum.html", Resource{"forum"}}});
    StartLauncher();
    ASSERT_TRUE(WaitForView(kLoginPageColour, 20s));
    ClickInView(140, 70);
    ClickInView(140, 190);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::string opened = Opened();
            return opened.find(kOrigin + "/pay.html") != std::string::npos &&
                   opened.find(kOrigin + "/forum.html") != std::string::npos;
        },
        10s))
        << "the default browser got: " << Opened();
    EXPECT_TRUE(ViewShows(kLoginPageColour, "stayed"));
    EXPECT_EQ(site_->Requests("/pay.html"), 0);
    EXPECT_EQ(site_->Requests("/forum.html"), 0);
}

// Attachments are written nowhere: one the player clicks goes to the default browser, one a
// script asks for is refused.
TEST_F(BrowserHostOnScreen, AnAttachmentWritesNothing) {
    const std::string marker = "attachment-body-7f3c";
    const auto attachment = [&](const std::string& type, const std::string& name) {
        return Resource{marker,
                        type,
                        {{"Content-Disposition", "attachment; filename=\"" + name + "\""},
                         {"Cache-Control", "no-store"}}};
    };
    StartSite({{kLoginPagePath,
                Resource{PageWith("<a class=at href=\"/clicked\" style=\"left:40px;top:40px;"
                                  "width:200px;height:60px;background:#fff\">save</a>"
                                  "<script>setTimeout(function () { location.href = "
                                  "'/scripted'; }, 1500);</script>")}},
               {"/clicked", attachment("text/html", "page.html")},
               {"/scripted", attachment("application/x-desktop", "run.desktop")}});
    StartLauncher();
    ASSERT_TRUE(WaitForView(kLoginPageColour, 20s));
    ASSERT_TRUE(WaitUntil([&] { return site_->Requests("/scripted") >= 1; }, 10s));
    ClickInView(140, 70);
    EXPECT_TRUE(
        WaitUntil([&] { return Opened().find(kOrigin + "/clicked") != std::string::npos; }, 10s));
    EXPECT_EQ(Opened().find("/scripted"), std::string::npos) << "a page opened the browser itself";
    EXPECT_TRUE(ViewShows(kLoginPageColour, "after-attachments"));
    // Whatever may have been written would be there by now; look for it twice, a moment apart.
    for (int look = 0; look < 2; ++look) {
        for (const auto& entry : fs::recursive_directory_iterator(home_->Root())) {
            if (entry.is_regular_file()) {
                EXPECT_EQ(Slurp(entry.path()).find(marker), std::string::npos)
                    << entry.path() << " holds the attachment";
            }
        }
        std::this_thread::sleep_for(1s);
    }
}

// A page's print is ignored and its file dialog takes nothing away: the close button ends the
// launcher with the dialog open.
TEST_F(BrowserHostOnScreen, PrintAndFileDialogsLeaveTheCloseButtonWorking) {
    StartSite({{kLoginPagePath,
                Resource{PageWith("<button class=at onclick=\"window.print()\" "
                                  "style=\"left:40px;top:40px;width:200px;height:60px\">print"
                                  "</button><input class=at type=file "
                                  "style=\"left:40px;top:160px;width:200px;height:60px\">")}}});
    StartLauncher();
    ASSERT_TRUE(WaitForView(kLoginPageColour, 20s));
    ClickInView(140, 70);
    ClickInView(140, 190);
    const pid_t pid = session_->Launcher().Pid();
    EXPECT_TRUE(
        WaitUntil([&] { return session_->Client().FindWindow(pid, "选择文件").has_value(); }, 10s))
        << "the file dialog did not open";
    session_->Shoot("file-dialog");
    const Point close = OnScreen({kCloseButton.left + 16, kCloseButton.top + 18});
    session_->Input().Click(close.x, close.y);
    const auto status = session_->Launcher().WaitForExit(10s);
    ASSERT_TRUE(status.has_value()) << "the close button did nothing while the dialog was open";
    EXPECT_EQ(*status, 0);
}

// The page's process is killed soon after each replacement starts, again and again: the
// launcher lives on, shows its notice, and the page comes back once the killing stops. (A
// process killed before it has told its pid to the engine's launcher thread ends the program
// inside WebKitGTK itself, out of the launcher's reach.)
TEST_F(BrowserHostOnScreen, WebProcessesEndingInARowNeverEndTheLauncher) {
    StartSite({{kLoginPagePath, Resource{LoginPage()}}});
    StartLauncher();
    ASSERT_TRUE(WaitForView(kLoginPageColour, 20s));
    const pid_t launcher = session_->Launcher().Pid();
    std::set<pid_t> killed;
    for (int round = 0; round < 5; ++round) {
        std::set<pid_t> alive;
        ASSERT_TRUE(WaitUntil(
            [&] {
                alive = WebProcessesOf(launcher);
                for (pid_t k : killed) {
                    alive.erase(k);
                }
                return !alive.empty() || session_->Launcher().Exited();
            },
            30s))
            << "no web process came back after round " << round;
        ASSERT_TRUE(StillRunning()) << "the launcher ended in round " << round;
        std::this_thread::sleep_for(300ms);
        for (pid_t pid : alive) {
            kill(pid, SIGKILL);
            killed.insert(pid);
        }
    }
    EXPECT_TRUE(WaitForView(kNoticeColour, 20s, "notice-after-crashes"));
    EXPECT_TRUE(StillRunning());
    EXPECT_TRUE(WaitForView(kLoginPageColour, 40s, "page-back")) << "the view stayed dead";
    EXPECT_FALSE(session_->Launcher().Crashed());
}

// The chat window's browser loads, runs script and gets its bridge while its window is hidden.
TEST(HiddenChatBrowserOnScreen, LoadsRunsScriptAndFindsTheBridge) {
    const std::string artifacts = ArtifactsOf("HiddenChatBrowserOnScreen");
    fs::create_directories(artifacts);
    TestWebServer site({{kChatPagePath, ChatPage()}});
    const XvfbServer server(artifacts + "/xvfb.log");
    ChildProcess probe({VORLANE_CHAT_PROBE_PATH, kOrigin + kChatPagePath, "hidden"},
                       {{"DISPLAY", server.Display()}, {"NO_AT_BRIDGE", "1"}},
                       artifacts + "/probe.out", artifacts + "/probe.err");
    EXPECT_EQ(site.WaitForReports("external", 1, 20s), std::vector<std::string>{"object"});
    EXPECT_EQ(site.WaitForReports("getGsName", 1, 1s), std::vector<std::string>{"function"});
    EXPECT_FALSE(probe.Exited()) << "the probe ended early";
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Keys belong to an input method's composition first (GTK's own, composing a character by its
// code point with Ctrl+Shift+U): Escape cancels it without the launcher hearing of it, Enter
// commits it; outside a composition Escape is still the launcher's.
TEST_F(BrowserHostOnScreen, KeysBelongToAnInputMethodsCompositionFirst) {
    StartSite({{kLoginPagePath,
                Resource{PageWith("<input id=field class=at style=\"left:40px;top:40px;width:"
                                  "300px;height:40px\"><script>"
                                  "function report(f) { fetch('/report?' + new "
                                  "URLSearchParams(f)); }"
                                  "field.addEventListener('input', function (e) {"
                                  " report({value: field.value}); });"
                                  "field.addEventListener('keydown', function (e) {"
                                  " if (e.key === 'Escape') report({escape: 'page'}); });"
                                  "</script>")}}});
    StartLauncher({{"GTK_IM_MODULE", "gtk-im-context-simple"}});
    ASSERT_TRUE(WaitForView(kLoginPageColour, 20s));
    ClickInView(190, 60);
    XInput& keys = session_->Input();

    keys.Key("ctrl+shift+u");
    keys.Type("4e2d");
    keys.Key("Return");
    EXPECT_TRUE(site_->WaitForReport("value", "\xE4\xB8\xAD", 5s)) << "Enter did not commit";

    keys.Key("ctrl+shift+u");
    keys.Type("6587");
    keys.Key("Escape");
    keys.Type("a");
    EXPECT_TRUE(site_->WaitForReport("value",
                                     "\xE4\xB8\xAD"
                                     "a",
                                     5s))
        << "Escape did not cancel the composition";
    session_->Shoot("composed");
    EXPECT_TRUE(site_->Reports("escape").size() <= 1u);

    // Outside a composition the launcher takes Escape: the page never sees it.
    const std::size_t before = site_->Reports("escape").size();
    keys.Key("Escape");
    keys.Type("b");
    EXPECT_TRUE(site_->WaitForReport("value",
                                     "\xE4\xB8\xAD"
                                     "ab",
                                     5s));
    EXPECT_EQ(site_->Reports("escape").size(), before);
    EXPECT_TRUE(StillRunning());
}

}  // namespace
}  // namespace e2e
