// One run of the real launcher on a private X server, with everything needed to look at it and
// to give it input. Tearing it down ends the launcher and the server, also after a failure.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/private_home.h"
#include "tests/e2e/screenshot.h"
#include "tests/e2e/window_manager.h"
#include "tests/e2e/x_client.h"
#include "tests/e2e/x_input.h"
#include "tests/e2e/xvfb_server.h"

namespace e2e {

inline constexpr const char* kLauncherTitle = "Vorlane\u767B\u5F55\u5668";

// What the launcher finds on the X server: a bare one by default.
struct Desktop {
    bool windowManager = false;
    // Over the window manager.
    bool compositor = false;
    // What the screen shows where no window is.
    unsigned colour = XvfbServer::kRootColour;
};

struct LaunchOptions {
    Desktop desktop{};
    // Adds to (or replaces) the launcher's environment.
    std::map<std::string, std::string> environment{};
    // The launcher lives here, or in a fresh home of its own under the artifacts (without a
    // desktop), so that no test writes to the real one.
    const PrivateHome* home = nullptr;
    // The launcher's file.
    std::string program = VORLANE_LAUNCHER_PATH;
};

class LauncherSession {
public:
    // Starts the server, the desktop and the launcher and waits until the launcher's window is
    // on screen and its picture no longer changes; throws if that takes too long. Logs and
    // screenshots go to `artifacts`.
    explicit LauncherSession(std::string artifacts, LaunchOptions options = {});
    ~LauncherSession();

    const std::string& Display() const { return server_->Display(); }
    ChildProcess& Launcher() { return *launcher_; }
    XClient& Client() { return *client_; }
    XInput& Input() { return *input_; }
    unsigned long Window() const { return window_; }
    std::unique_ptr<Screenshot> Shoot(const std::string& name);
    std::string ErrorOutput() const;
    // The X session ends under the launcher.
    void StopServer();

private:
    void WaitForPicture();

    std::string artifacts_;
    LaunchOptions options_;
    std::unique_ptr<PrivateHome> ownHome_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XClient> client_;
    std::unique_ptr<WindowManager> windowManager_;
    std::unique_ptr<XInput> input_;
    std::unique_ptr<ChildProcess> launcher_;
    unsigned long window_ = 0;
};

}  // namespace e2e
