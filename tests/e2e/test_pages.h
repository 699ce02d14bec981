// The pages the test web site serves in place of the operator's, each reporting what it sees
// to /report.
#pragma once

#include <string>

namespace e2e {

// The login page's background, distinctive enough to find the web view on screen.
inline constexpr unsigned kLoginPageColour = 0x1E90C8;
// Where the login page's first input lies in the page (left, top, width, height).
inline constexpr int kFirstInputBox[4] = {60, 60, 240, 32};

inline constexpr const char* kLoginPagePath = "/mini/kedo/login.html";
inline constexpr const char* kChatPagePath = "/chat-probe.html";
// Where Enter in the login page leads: a game page by its address's "gkey=kedo", with a server key.
inline constexpr const char* kGamePagePath = "/game.html";
inline constexpr unsigned kGamePageColour = 0x2E8B57;

// The platform API's page, and a reply of it that accepts the request and names the chat page
// at `chatPath` of the test site.
inline constexpr const char* kPlatformPath = "/client.html";
std::string PlatformReply(const std::string& chatPath);
// Where a page that has left the login page goes to reach the game layout.
inline constexpr const char* kGameAddress = "/game.html?gkey=kedo&skey=12";

// A page with `body`, then `script`, which may call report(fields) (fields: an object of
// strings) to send them to /report; report gives the fetch's promise.
std::string ScriptPage(const std::string& body, const std::string& script);

// Taller than the web view, two inputs in a form that Enter sends to the game page; reports
// `typed` on every input into the first one and `external` (typeof window.external) after load
// and 2 s later, and `channels` (what of the engine's message handlers page script can reach)
// after load.
std::string LoginPage();
// Fills the view with kGamePageColour.
std::string GamePage();
// Waits up to 10 s for window.external to become an object, then reports `external`,
// `getGsName` and `getNewMsg` (their typeof) in one request.
std::string ChatPage();

}  // namespace e2e
