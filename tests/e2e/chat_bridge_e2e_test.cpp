// A page in the chat browser finds the launcher's bridge and its two methods.
#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace e2e
