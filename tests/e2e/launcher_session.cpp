#include "tests/e2e/launcher_session.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(15);

}  // namespace

LauncherSession::LauncherSession(std::string artifacts, LaunchOptions options)
    : artifacts_(std::move(artifacts)), options_(std::move(options)) {
    std::filesystem::create_directories(artifacts_);
    const PrivateHome* home = options_.home;
    if (home == nullptr) {
        ownHome_ = std::make_unique<PrivateHome>(std::filesystem::path(artifacts_) / "home");
        home = ownHome_.get();
    }
    server_ = std::make_unique<XvfbServer>(artifacts_ + "/xvfb.log");
    client_ = std::make_unique<XClient>(server_->Display());
    if (options_.desktop.colour != XvfbServer::kRootColour) {
        client_->PaintDesktop(options_.desktop.colour);
    }
    if (options_.desktop.windowManager) {
        windowManager_ = std::make_unique<WindowManager>(server_->Display(), *client_, artifacts_,
                                                         options_.desktop.compositor);
    }
    input_ = std::make_unique<XInput>(server_->Display());
    // No accessibility bus runs here; its warnings would only clutter the launcher's log.
    auto variables = home->Environment();
    variables.emplace("DISPLAY", server_->Display());
    variables.emplace("NO_AT_BRIDGE", "1");
    for (const auto& [name, value] : options_.environment) {
        variables[name] = value;
    }
    launcher_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{options_.program}, variables,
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
        const auto bounds = Shoot("start")->BoundsOfAllBut(options_.desktop.colour);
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
