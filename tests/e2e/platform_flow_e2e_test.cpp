// The whole game session against the demo operator on the real engine: the signed request and
// its reply give the welcome line, the chat page names the agent on the call button, a message
// the agent pushes makes it blink, and the button opens the chat window with its page.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "build_settings.h"
#include "tests/e2e/game_window_marks.h"
#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/wait_until.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kOperatorPort = 18080;
constexpr int kScreenWidth = 1600;
// In the launcher window's first place.
constexpr Point kUserField{762, 300};
constexpr Point kPasswordField{762, 365};
constexpr Point kLoginButton{762, 502};
// In the chat window: a point of the chat page's conversation and its input field, and the
// pieces of the frame.
constexpr Point kChatConversation{8 + 200, 39 + 150};
constexpr unsigned kChatPageColour = 0x16171C;
constexpr Point kChatField{8 + 150, 39 + 383 - 22};
struct FramePiece {
    const char* file;
    Point at;
    int width;
    int height;
};
constexpr FramePiece kChatFrame[] = {
    {"210-chat-title-left.png", {0, 0}, 200, 14},  {"207-title-middle.png", {200, 0}, 174, 14},
    {"206-title-right.png", {374, 0}, 38, 39},     {"201-frame-left.png", {0, 39}, 8, 383},
    {"204-frame-right.png", {442, 39}, 8, 383},    {"200-frame-bottom.png", {8, 422}, 434, 8},
    {"202-frame-corner-left.png", {0, 422}, 8, 8}, {"205-frame-corner-right.png", {442, 422}, 8, 8},
};

class DemoOperator {
public:
    explicit DemoOperator(const std::string& artifacts)
        : log_(artifacts + "/operator.out"),
          process_({VORLANE_OPERATOR_PATH, "--port", std::to_string(kOperatorPort)}, {}, log_,
                   artifacts + "/operator.err"),
          client_("127.0.0.1", kOperatorPort) {
        if (!WaitUntil([this] { return static_cast<bool>(client_.Get("/_requests")); }, 10s)) {
            throw std::runtime_error("the demo operator did not start");
        }
    }
    httplib::Client& Client() { return client_; }
    std::string Log() const { return ReadFile(log_); }

private:
    std::string log_;
    ChildProcess process_;
    httplib::Client client_;
};

TEST(PlatformFlowOnScreen, WelcomeLineBlinkingCallButtonAndChatWindow) {
    const std::string artifacts = ArtifactsOf("PlatformFlowOnScreen");
    std::filesystem::create_directories(artifacts);
    DemoOperator site(artifacts);
    LauncherSession session(artifacts);
    const WindowGeometry first = session.Client().Geometry(session.Window());
    const auto at = [&first](Point p) { return Point{first.x + p.x, first.y + p.y}; };

    const Point button = at(kLoginButton);
    ASSERT_TRUE(
        WaitUntil([&] { return IsAmber(session.Shoot("login")->Pixel(button.x, button.y)); }, 20s))
        << "the login page did not show";
    session.Input().Click(at(kUserField).x, at(kUserField).y);
    session.Input().Type("ann");
    session.Input().Click(at(kPasswordField).x, at(kPasswordField).y);
    session.Input().Type("secret");
    session.Input().Key("Return");

    // The welcome line, amber over the maximised game window's title bar.
    ASSERT_TRUE(WaitUntil([&] { return WelcomeShows(*session.Shoot("welcome")); }, 20s))
        << "no welcome line";
    EXPECT_NE(
        site.Log().find("GET /client.html?platform=121135&gkey=kedo&skey=s12&type=1,2,4&sign="),
        std::string::npos);

    // The chat page, loaded in the hidden chat window, names the agent: the button shows lit.
    const auto bubbleLit = [&](const char* name) { return CallButtonShows(*session.Shoot(name)); };
    ASSERT_TRUE(WaitUntil([&] { return bubbleLit("call-named"); }, 20s)) << "no call button";
    ASSERT_TRUE(site.Client().Post("/chat/push", "您好，有什么可以帮您？", "text/plain"));
    EXPECT_TRUE(WaitUntil([&] { return !bubbleLit("call-dark"); }, 6s)) << "it never went dark";
    EXPECT_TRUE(WaitUntil([&] { return bubbleLit("call-lit-again"); }, 2s)) << "nor lit again";

    // Pressed, it opens the chat window at the screen's right edge, level with the game.
    session.Input().Click(kCallBubble.x + 60, kCallBubble.y);
    std::optional<unsigned long> chat;
    ASSERT_TRUE(WaitUntil(
        [&] {
            chat = session.Client().FindWindow(session.Launcher().Pid(), "在线客服正在和您通话");
            return chat.has_value();
        },
        5s))
        << "no chat window titled with the agent's name";
    const WindowGeometry place = session.Client().Geometry(*chat);
    EXPECT_EQ(place.x, kScreenWidth - 450);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.width, 450);
    EXPECT_EQ(place.height, 430);
    const auto inChat = [&place](Point p) { return Point{place.x + p.x, place.y + p.y}; };

    // The chat page shows in its frame (its dark conversation, not an empty white view), and
    // the frame is whole.
    const Point conversation = inChat(kChatConversation);
    ASSERT_TRUE(WaitUntil(
        [&] {
            return CloseColours(session.Shoot("chat-open")->Pixel(conversation.x, conversation.y),
                                kChatPageColour, 3);
        },
        10s))
        << "the chat page does not show in the chat window";
    const auto shot = session.Shoot("chat-open");
    for (const FramePiece& piece : kChatFrame) {
        EXPECT_EQ(
            PixelsUnlikeArtwork(*shot, piece.file, inChat(piece.at), piece.width, piece.height), 0)
            << piece.file << " at " << piece.at.x << "," << piece.at.y;
    }

    // The talker's name, amber over the title picture.
    const Point name = inChat({30, 14});
    EXPECT_GT(AmberPixels(*shot, {name.x, name.y, name.x + 170, name.y + 25}), 20)
        << "no name in the chat window's title bar";

    // Typed without a click, a line goes to the chat page's field, and Enter sends it to the
    // agent; Escape closes neither window.
    session.Input().Type("hello");
    session.Input().Key("Return");
    EXPECT_TRUE(
        WaitUntil([&] { return site.Log().find("POST /chat/say") != std::string::npos; }, 5s))
        << "the line typed in the chat page did not reach the agent";
    const Point field = inChat(kChatField);
    session.Input().Click(field.x, field.y);
    session.Input().Key("Escape");
    EXPECT_FALSE(session.Launcher().WaitForExit(1500ms).has_value());
    EXPECT_TRUE(
        session.Client().FindWindow(session.Launcher().Pid(), "在线客服正在和您通话").has_value());

    // The signing key reached no log: the site hides it wherever it turns up in a request.
    const std::string key = VORLANE_SIGNING_KEY_NARROW;
    EXPECT_EQ(site.Log().find("[hidden]"), std::string::npos);
    EXPECT_EQ(site.Log().find(key), std::string::npos);
    EXPECT_EQ(ReadFile(artifacts + "/launcher.out").find(key), std::string::npos);
    EXPECT_EQ(session.ErrorOutput().find(key), std::string::npos);
}

}  // namespace
}  // namespace e2e
