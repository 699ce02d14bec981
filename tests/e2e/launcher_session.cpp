#include "tests/e2e/launcher_session.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(15);

}  // namespace

LauncherSession::LauncherSession(std::string artifacts, const Desktop& desktop,
                                 const std::map<std::string, std::string>& environment)
    : artifacts_(std::move(artifacts)), desktop_(desktop) {
    std::filesystem::create_directories(artifacts_);
    server_ = std::make_unique<XvfbServer>(artifacts_ + "/xvfb.log");
    client_ = std::make_unique<XClient>(server_->Display());
    if (desktop_.colour != XvfbServer::kRootColour) {
        client_->PaintDesktop(desktop_.colour);
    }
    if (desktop_.windowManager) {
        windowManager_ = std::make_unique<WindowManager>(server_->Display(), *client_, artifacts_,
                                                         desktop_.compositor);
    }
    input_ = std::make_unique<XInput>(server_->Display());
    // No accessibility bus runs here; its warnings would only clutter the launcher's log.
    std::map<std::string, std::string> variables{{"DISPLAY", server_->Display()},
                                                 {"NO_AT_BRIDGE", "1"}};
    for (const auto& [name, value] : environment) {
        variables[name] = value;
    }
    launcher_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{VORLANE_LAUNCHER_PATH}, variables,
                                       artifacts_ + "/launcher.out", artifacts_ + "/launcher.err");
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    for (;;) {
        if (const auto window = client_->FindWindow(launcher_->Pid(), kLauncherTitle)) {
            window_ = *window;
            break;
        }
        if (launcher_->Exited() || std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the launcher's window did not appear");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    WaitForPicture();
}

LauncherSession::~LauncherSession() {
    launcher_.reset();
    windowManager_.reset();
    client_.reset();
    server_.reset();
}

std::unique_ptr<Screenshot> LauncherSession::Shoot(const std::string& name) {
    return std::make_unique<Screenshot>(server_->Display(), artifacts_ + "/" + name + ".png");
}

std::string LauncherSession::ErrorOutput() const {
    return ReadFile(artifacts_ + "/launcher.err");
}

void LauncherSession::StopServer() {
    client_.reset();
    server_->Stop();
}

// The window is mapped before its first picture is drawn: wait until two screenshots agree.
void LauncherSession::WaitForPicture() {
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    std::optional<Box> previous;
    for (;;) {
        const auto bounds = Shoot("start")->BoundsOfAllBut(desktop_.colour);
        if (bounds && previous && bounds->left == previous->left && bounds->top == previous->top &&
            bounds->right == previous->right && bounds->bottom == previous->bottom) {
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the launcher's picture did not settle");
        }
        previous = bounds;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace e2e
