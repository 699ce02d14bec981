// The launcher on the headless backend, started once for a fuzzing process and taken into the
// game with its hidden chat window, whose browser is where platform replies and chat pages load.
#pragma once

#include <string>

#include "launcher/fore_dialog.h"
#include "platform/backend/headless/scripted_web.h"
#include "platform/backend/headless/test_driver.h"

namespace fuzz {

inline constexpr const wchar_t* kGamePage = L"http://127.0.0.1:18080/play?gkey=kedo&skey=12&u=ann";

class LauncherSession {
public:
    // Starts the launcher at the first call; the session lasts as long as the process.
    static LauncherSession& Get();

    platform::headless::TestDriver& Driver() { return driver_; }
    static platform::headless::ScriptedWeb& Web() {
        return platform::headless::ScriptedWeb::Instance();
    }
    static CForeDialog* Launcher();
    static HWND ChatBrowser();

    // Finishes every pending load and lets the launcher handle what they caused.
    void FinishLoads();
    // Forgets the pages and loads of the last case, so that a long run holds no growing log.
    void Forget();
    // Loads `address`, showing `body`, into the chat window's browser.
    void LoadInChat(const std::wstring& address, const std::wstring& body);

private:
    LauncherSession();

    platform::headless::TestDriver driver_;
};

// UTF-8 bytes as wide text; bytes that start no character become U+FFFD.
std::wstring WideFromUtf8(const std::string& bytes);

}  // namespace fuzz
