// The chat window on the real screen: its own taskbar entry though it is owned, and a page in
// its browser finds the launcher's bridge and its two methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/test_pages.h"

namespace e2e {
namespace {

TEST(ChatBrowserOnScreen, APageFindsTheBridgeWithItsTwoMethods) {
    const std::string artifacts = ArtifactsOf("ChatBrowserOnScreen");
    std::filesystem::create_directories(artifacts);
    TestWebServer site({{kChatPagePath, ChatPage()}});
    const XvfbServer server(artifacts + "/xvfb.log");
    ChildProcess probe(
        {VORLANE_CHAT_PROBE_PATH,
         std::string("http://127.0.0.1:") + std::to_string(TestWebServer::kPort) + kChatPagePath},
        {{"DISPLAY", server.Display()}, {"NO_AT_BRIDGE", "1"}}, artifacts + "/probe.out",
        artifacts + "/probe.err");
    const auto seen = [&](const std::string& key) {
        return site.WaitForReports(key, 1, std::chrono::seconds(20));
    };
    EXPECT_EQ(seen("external"), std::vector<std::string>{"object"});
    EXPECT_EQ(seen("getGsName"), std::vector<std::string>{"function"});
    EXPECT_EQ(seen("getNewMsg"), std::vector<std::string>{"function"});
    Screenshot(server.Display(), artifacts + "/chat-page.png");
    EXPECT_FALSE(probe.Exited()) << "the probe ended early";

    XClient client(server.Display());
    const auto chat = client.FindWindow(probe.Pid(), "chat probe");
    ASSERT_TRUE(chat.has_value()) << "the chat window is not shown";
    const WindowGeometry at = client.Geometry(*chat);
    EXPECT_EQ(at.x, 20 + 600) << "beside its owner";
    EXPECT_EQ(at.y, 20);
    EXPECT_EQ(at.width, 450);
    EXPECT_EQ(at.height, 430);
    const std::vector<std::string> states = client.AtomNames(*chat, "_NET_WM_STATE");
    EXPECT_EQ(std::count(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR"), 0)
        << "the owned chat window must keep its own taskbar entry";
}

}  // namespace
}  // namespace e2e
