// One run of the real launcher on a private X server, with everything needed to look at it and
// to give it input. Tearing it down ends the launcher and the server, also after a failure.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "tests/e2e/child_process.h"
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

class LauncherSession {
public:
    // Starts the server, the desktop and the launcher and waits until the launcher's window is
    // on screen and its picture no longer changes; throws if that takes too long. Logs and
    // screenshots go to `artifacts`. `environment` adds to (or replaces) the launcher's
    // environment.
    explicit LauncherSession(std::string artifacts, const Desktop& desktop = {},
                             const std::map<std::string, std::string>& environment = {});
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
    Desktop desktop_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XClient> client_;
    std::unique_ptr<WindowManager> windowManager_;
    std::unique_ptr<XInput> input_;
    std::unique_ptr<ChildProcess> launcher_;
    unsigned long window_ = 0;
};

}  // namespace e2e
