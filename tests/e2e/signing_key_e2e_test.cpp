// The signing key stays a secret through a whole session against the demo operator (login,
// game, platform reply, chat): it is in no output of the launcher or the operator, no window's
// properties, no file written in the launcher's home, desktop and temporary folder, and no
// request the launcher sent, neither plain nor hex-, base64- or URL-encoded nor in UTF-16.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "build_settings.h"
#include "tests/e2e/expected_layout.h"
#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/recording_proxy.h"
#include "tests/e2e/wait_until.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kOperatorPort = 18081;
// In the launcher window's first place.
constexpr Point kUserField{762, 300};
constexpr Point kPasswordField{762, 365};
constexpr Point kLoginButton{762, 502};

std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 2]);
        for (std::size_t k = 0; k < 4; ++k) {
            text += k <= (bytes.size() - i) ? digits[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

std::string Hex(const std::string& bytes, const char* digits) {
    std::string text;
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// The key's bytes when its hexadecimal text is read as a number.
std::string KeyBytes(const std::string& key) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < key.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(key.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Every form of the key worth looking for, named.
std::vector<std::pair<std::string, std::string>> KeyForms(const std::string& key) {
    std::string upper = key;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string utf16;
    for (const char c : key) {
        utf16 += c;
        utf16 += '\0';
    }
    std::string base64 = Base64(key);
    base64 = base64.substr(0, base64.find('='));
    std::string urlBase64 = base64;
    for (char& c : urlBase64)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    std::string rawBase64 = Base64(KeyBytes(key));
    rawBase64 = rawBase64.substr(0, rawBase64.find('='));
    return {{"plain", key},
            {"upper-case", upper},
            {"hex of its text", Hex(key, "0123456789abcdef")},
            {"HEX of its text", Hex(key, "0123456789ABCDEF")},
            {"base64 of its text", base64},
            {"url-safe base64 of its text", urlBase64},
            {"base64 of its bytes", rawBase64},
            {"UTF-16", utf16}};
}

std::string Run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, n);
        }
        pclose(pipe);
    }
    return output;
}

// Every property of every window on the display, titles included.
std::string AllWindowProperties(const std::string& display) {
    const std::string tree = Run("DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null");
    std::string properties;
    const std::regex id("0x[0-9a-f]+");
    int windows = 0;
    for (auto it = std::sregex_iterator(tree.begin(), tree.end(), id); it != std::sregex_iterator();
         ++it, ++windows) {
        properties += Run("DISPLAY=" + display + " xprop -id " + it->str() + " 2>/dev/null");
    }
    EXPECT_GT(windows, 3) << "no windows listed";
    return properties;
}

TEST(SigningKeyOnScreen, AppearsNowhereButAsTheSignature) {
    const std::string key = VORLANE_SIGNING_KEY_NARROW;
    const std::string artifacts = ArtifactsOf("SigningKeyOnScreen");
    fs::remove_all(artifacts);
    fs::create_directories(artifacts);
    PrivateHome home(fs::path(artifacts) / "home");
    home.MakeDesktop();
    const fs::path temporary = home.Root() / "tmp";
    fs::create_directories(temporary);

    // The operator takes the key from a file outside everything looked at.
    const fs::path keyFile = fs::path(artifacts) / "signing-key";
    std::ofstream(keyFile) << key << "\n";
    std::vector<std::string> found;
    {
        ChildProcess site({VORLANE_OPERATOR_PATH, "--port", std::to_string(kOperatorPort),
                           "--signing-key-file", keyFile.string()},
                          {}, artifacts + "/operator.out", artifacts + "/operator.err");
        httplib::Client control("127.0.0.1", kOperatorPort);
        ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(control.Get("/_requests")); }, 10s));
        RecordingProxy proxy(TestWebServer::kPort, kOperatorPort);
        std::map<std::string, std::string> environment = home.Environment();
        environment["TMPDIR"] = temporary.string();
        LauncherSession session(artifacts,
                                LaunchOptions{.environment = environment, .home = &home});
        const WindowGeometry first = session.Client().Geometry(session.Window());
        const auto at = [&first](Point p) { return Point{first.x + p.x, first.y + p.y}; };

        // Logged in, the game reached, the request signed and answered, the chat page loaded
        // and a message pushed to it, the chat window opened.
        const Point button = at(kLoginButton);
        ASSERT_TRUE(WaitUntil(
            [&] {
                const unsigned pixel = session.Shoot("login")->Pixel(button.x, button.y);
                return ((pixel >> 16) & 0xFF) > 180 && ((pixel >> 8) & 0xFF) > 130 &&
                       (pixel & 0xFF) < 110;
            },
            20s))
            << "the login page's amber button did not show";
        session.Input().Click(at(kUserField).x, at(kUserField).y);
        session.Input().Type("ann");
        session.Input().Click(at(kPasswordField).x, at(kPasswordField).y);
        session.Input().Type("hunter2");
        session.Input().Key("Return");
        ASSERT_TRUE(WaitUntil(
            [&] { return proxy.Requests().find("GET /chat.html") != std::string::npos; }, 30s))
            << "the chat page was never asked for";
        EXPECT_NE(proxy.Requests().find("GET /client.html?platform=121135&gkey=kedo&skey=s12"),
                  std::string::npos);
        ASSERT_TRUE(control.Post("/chat/push", "hello", "text/plain"));
        const Point call = CallButtonInGame(XvfbServer::kWidth);
        ASSERT_TRUE(WaitUntil(
            [&] {
                session.Input().Click(call.x, call.y);
                return session.Client()
                    .FindWindow(session.Launcher().Pid(),
                                std::string("\u5728\u7EBF\u5BA2\u670D") + kTalkingWithYou)
                    .has_value();
            },
            20s))
            << "the chat window did not open";
        session.Shoot("chat-open");

        const std::string windows = AllWindowProperties(session.Display());
        EXPECT_NE(windows.find("Vorlane"), std::string::npos) << "the titles were not read";
        const std::string requests = proxy.Requests();
        std::ofstream(artifacts + "/requests.txt") << requests;
        for (const auto& [form, text] : KeyForms(key)) {
            if (windows.find(text) != std::string::npos)
                found.push_back("windows: " + form);
            if (requests.find(text) != std::string::npos)
                found.push_back("requests: " + form);
        }
    }
    // With everything ended, every output and every file written.
    std::vector<fs::path> looked;
    // The desktop and the temporary folder lie in the home.
    for (const auto& entry : fs::recursive_directory_iterator(home.Root())) {
        if (entry.is_regular_file()) {
            looked.push_back(entry.path());
        }
    }
    for (const char* output :
         {"launcher.out", "launcher.err", "operator.out", "operator.err", "xvfb.log"}) {
        looked.push_back(fs::path(artifacts) / output);
    }
    for (const fs::path& file : looked) {
        const std::string content = ReadFile(file.string());
        for (const auto& [form, text] : KeyForms(key)) {
            if (content.find(text) != std::string::npos) {
                found.push_back(file.string() + ": " + form);
            }
        }
    }
    EXPECT_GT(looked.size(), 10u) << "hardly any files were written";
    EXPECT_TRUE(found.empty()) << found.size() << " places, the first " << found.front();
}

}  // namespace
}  // namespace e2e
