#include "tests/e2e/window_manager.h"

#include <fstream>
#include <stdexcept>

#include "tests/e2e/wait_until.h"

namespace e2e {

namespace {

void WaitUntilReady(const std::function<bool()>& ready, ChildProcess& process, const char* what) {
    if (!WaitUntil([&] { return ready() || process.Exited(); }, std::chrono::seconds(10)) ||
        !ready()) {
        throw std::runtime_error(std::string(what) + " did not start");
    }
}

}  // namespace

WindowManager::WindowManager(const std::string& display, XClient& client,
                             const std::string& artifacts, bool compositor) {
    const std::map<std::string, std::string> environment{{"DISPLAY", display}};
    // Openbox's own defaults, not whatever the machine's user configured.
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"openbox", "--sm-disable", "--config-file",
                                 "/etc/xdg/openbox/rc.xml"},
        environment, artifacts + "/openbox.log", artifacts + "/openbox.log");
    WaitUntilReady([&client] { return !client.Cardinals(0, "_NET_SUPPORTING_WM_CHECK").empty(); },
                   *windowManager_, "openbox");
    if (!compositor) {
        return;
    }
    // Xvfb has no OpenGL: picom's plain X Render backend, its defaults otherwise (no shadows,
    // no fading), so what it shows is the windows' own pixels blended by their alpha.
    const std::string configuration = artifacts + "/picom.conf";
    std::ofstream(configuration) << "backend = \"xrender\";\nvsync = false;\n";
    compositor_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"picom", "--config", configuration}, environment,
        artifacts + "/picom.log", artifacts + "/picom.log");
    WaitUntilReady([&client] { return client.SelectionOwned("_NET_WM_CM_S0"); }, *compositor_,
                   "picom");
}

WindowManager::~WindowManager() {
    compositor_.reset();
    windowManager_.reset();
}

}  // namespace e2e
