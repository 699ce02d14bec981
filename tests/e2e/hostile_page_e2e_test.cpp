// Page script that abuses window.external on the real engine: a burst of ten thousand calls,
// arguments of every kind and size, calls made while another is being made, names the bridge
// does not have; a frame of another origin reaching for the bridge; the login and game pages
// looking for one. The launcher goes on and still answers the player.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/expected_layout.h"
#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/test_pages.h"
#include "tests/e2e/wait_until.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kChatPath = "/hostile-chat.html";
constexpr const char* kFramePath = "/hostile-frame.html";
constexpr unsigned kChatPageColour = 0x336699;

// What a page finds of a bridge: typeof window.external, the engine's channel, and what
// calling external.getNewMsg() does.
constexpr const char* kLookForBridge = R"(
function bridgeSeen() {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var call = 'made';
  try { window.external.getNewMsg(); } catch (e) { call = e.name; }
  return typeof window.external + '/' +
         (handlers ? typeof handlers.vorlaneExternal : 'none') + '/' + call;
}
)";

std::string LoginPageGoingOn() {
    return ScriptPage("<p>login</p>", std::string(kLookForBridge) +
                                          "report({login: bridgeSeen()}).finally(function () {\n"
                                          "  location.href = '" +
                                          kGameAddress + "';\n});\n");
}

std::string GamePageLooking() {
    return ScriptPage("<p>game</p>", std::string(kLookForBridge) + "report({game: bridgeSeen()});");
}

// Served from another origin (localhost instead of 127.0.0.1) inside the chat page: it tries
// the bridge every way it can and reports what came of it.
std::string FramePage() {
    return ScriptPage("<p>frame</p>", R"(
var seen = {frameExternal: typeof window.external};
try { seen.frameParent = typeof parent.external; } catch (e) { seen.frameParent = e.name; }
var guess = '0123456789abcdef0123456789abcdef';
try {
  seen.framePrompt = String(window.prompt('vorlaneExternal', guess + 'getGsName'));
} catch (e) { seen.framePrompt = e.name; }
var handlers = window.webkit && window.webkit.messageHandlers;
var channel = handlers && handlers.vorlaneExternal;
function done() { report(seen); }
if (channel) {
  Promise.resolve(channel.postMessage({secret: guess, name: 'getGsName', read: false,
                                       args: [['s', 'Mallory']]}))
    .then(function () { seen.framePost = 'delivered'; },
          function () { seen.framePost = 'refused'; })
    .then(done);
} else {
  seen.framePost = 'no channel';
  done();
}
)");
}

// Once its bridge is there, the chat page runs every abuse and reports, for each, the error
// it caught ('none' when none); then names the agent Zed and reports the script errors that
// reached the page later, where no page could have caught them.
std::string HostileChatPage() {
    return ScriptPage("<style>body{background:#336699}</style><iframe src=\"http://localhost:" +
                          std::to_string(TestWebServer::kPort) + kFramePath + "\"></iframe>",
                      R"(
var late = 0;
window.addEventListener('error', function () { ++late; });
window.addEventListener('unhandledrejection', function () { ++late; });
var results = {};
function attempt(what, abuse) {
  try {
    abuse(window.external);
    results[what] = 'none';
  } catch (e) {
    results[what] = e instanceof TypeError ? 'TypeError' : String(e);
  }
}
function abuse() {
  attempt('readUnknown', function (x) { return x.noSuchThing; });
  attempt('callUnknown', function (x) { x.noSuchMethod(1); });
  attempt('wrongCase', function (x) { x.getGsname('Bob'); });
  attempt('readKnown', function (x) { return x.getNewMsg; });
  attempt('odd', function (x) {
    x.getGsName();
    x.getGsName(42); x.getGsName(-0.5); x.getGsName(NaN); x.getGsName(Infinity);
    x.getGsName({a: 1}); x.getGsName([1, [2], {}]); x.getGsName(null); x.getGsName(undefined);
    x.getGsName(true); x.getGsName(function () {}); x.getGsName(Symbol('s')); x.getGsName(10n);
    x.getNewMsg(1, 'two', {three: 3}, [4]);
    x.getGsName('m'.repeat(1 << 20));
  });
  attempt('nested', function (x) {
    x[{toString: function () { x.getNewMsg(); return 'getGsName'; }}]('Nested');
    x.getGsName.apply(null, {length: 1, get 0() { x.getNewMsg(); return 'Applied'; }});
    x.getGsName({toString: function () { x.noSuchThing(); return 'never'; }});
  });
  attempt('nestedUnknown', function (x) {
    x[{toString: function () { x.noSuchThing(); return 'getGsName'; }}]('Never');
  });
  var start = performance.now();
  attempt('burst', function (x) {
    for (var i = 0; i < 10000; ++i) {
      if (i % 2) { x.getNewMsg(); } else { x.getGsName('n' + i); }
    }
  });
  results.burstMs = String(Math.round(performance.now() - start));
  window.external.getGsName('Zed');
  setTimeout(function () {
    results.late = String(late);
    report(results);
  }, 1000);
}
var started = Date.now();
(function wait() {
  if (typeof window.external === 'object') {
    abuse();
  } else if (Date.now() - started < 10000) {
    setTimeout(wait, 50);
  } else {
    report({readUnknown: 'no bridge'});
  }
})();
)");
}

std::string Only(const std::vector<std::string>& values) {
    return values.size() == 1 ? values[0] : std::to_string(values.size()) + " reports";
}

TEST(HostilePageOnScreen, AbusedBridgeThrowsWhereItShouldAndTheLauncherGoesOn) {
    const std::string artifacts = ArtifactsOf("HostilePageOnScreen");
    std::filesystem::create_directories(artifacts);
    TestWebServer site(std::map<std::string, Resource>{
        {kLoginPagePath, Resource(LoginPageGoingOn())},
        {"/game.html", Resource(GamePageLooking())},
        {kPlatformPath, Resource(PlatformReply(kChatPath), "text/plain; charset=utf-8")},
        {kChatPath, Resource(HostileChatPage())},
        {kFramePath, Resource(FramePage())},
    });
    LauncherSession session(artifacts);
    const auto reported = [&site](const std::string& key) {
        return Only(site.WaitForReports(key, 1, 30s));
    };

    // Neither of the launcher window's pages has a bridge, nor even the channel to one, each
    // time it loads (the game layout shows its page anew).
    for (const char* page : {"login", "game"}) {
        const std::vector<std::string> seen = site.WaitForReports(page, 1, 30s);
        ASSERT_FALSE(seen.empty()) << page;
        for (const std::string& one : seen) {
            EXPECT_TRUE(one == "undefined/none/TypeError" || one == "undefined/undefined/TypeError")
                << page << ": " << one;
        }
    }

    // Each abuse throws where it is made, and only the names the bridge lacks throw.
    const std::map<std::string, std::string> expected = {
        {"readUnknown", "TypeError"},
        {"callUnknown", "TypeError"},
        {"wrongCase", "TypeError"},
        {"readKnown", "none"},
        {"odd", "none"},
        {"nested", "none"},
        {"nestedUnknown", "TypeError"},
        {"burst", "none"},
        {"late", "0"},
    };
    for (const auto& [what, outcome] : expected) {
        EXPECT_EQ(reported(what), outcome) << what;
    }
    std::printf("ten thousand calls took the page %s ms\n", reported("burstMs").c_str());

    // The frame of another origin finds no bridge and is refused every way in.
    EXPECT_EQ(reported("frameExternal"), "undefined");
    EXPECT_EQ(reported("frameParent"), "SecurityError");
    EXPECT_NE(reported("framePrompt"), "") << "a guessed secret must not pass";
    EXPECT_NE(reported("framePost"), "delivered");

    // The launcher is alive, took the page's last call after all the others, and answers the
    // player: the call button opens the chat window titled with the last name given.
    ASSERT_FALSE(session.Launcher().Exited());
    const Point call = CallButtonInGame(XvfbServer::kWidth);
    session.Input().Click(call.x, call.y);
    std::optional<unsigned long> chat;
    ASSERT_TRUE(WaitUntil(
        [&] {
            chat = session.Client().FindWindow(session.Launcher().Pid(),
                                               std::string("Zed") + kTalkingWithYou);
            return chat.has_value();
        },
        10s))
        << "the call button did not open the chat window named after Zed";
    // And the abused page still shows there.
    const WindowGeometry place = session.Client().Geometry(*chat);
    const Point page{place.x + 8 + 300, place.y + 39 + 300};
    EXPECT_TRUE(WaitUntil(
        [&] {
            return CloseColours(session.Shoot("after-abuse")->Pixel(page.x, page.y),
                                kChatPageColour, 3);
        },
        10s))
        << "the chat page does not show";
    EXPECT_FALSE(session.Launcher().Crashed());
}

}  // namespace
}  // namespace e2e
