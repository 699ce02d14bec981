// A desktop's Wayland compositor running headless, with Xwayland for X11 programs such as the
// launcher: mutter (GNOME's) or KWin (KDE Plasma's), on a session bus of its own. Its monitors
// and their scale are parameters; it shows the X programs' windows as a person's session does.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/screenshot.h"
#include "tests/e2e/x_client.h"

namespace e2e {

enum class CompositorKind { Mutter, KWin };

struct Monitor {
    int width = 1280;
    int height = 800;
};

struct CompositorOptions {
    CompositorKind kind = CompositorKind::Mutter;
    // Side by side from left to right; the first is the primary one. KWin's are all of one size.
    std::vector<Monitor> monitors{Monitor{}};
    // Device pixels per logical pixel of every monitor.
    int scale = 1;
};

// "mutter" or "kwin": names test instances and artifact folders.
std::string NameOf(CompositorKind kind);

class Compositor {
public:
    // Starts the session bus and the compositor and waits until its Xwayland accepts X clients
    // and its window manager runs; throws if that takes too long. Logs go to `artifacts`.
    Compositor(CompositorOptions options, std::string artifacts);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    const CompositorOptions& Options() const { return options_; }
    // The X display of its Xwayland.
    const std::string& Display() const { return display_; }
    // What an X11 program of this session is started with: the display, its authority and the
    // session bus.
    std::map<std::string, std::string> ClientEnvironment() const;
    XClient& Client() { return *client_; }
    // The screen as a person sees it, saved at `path` as PNG. KWin draws it itself; mutter alone
    // has no way to give it, so there it is composed from what the X server holds of each
    // managed window, bottom to top, over black.
    std::unique_ptr<Screenshot> Shoot(const std::string& path);

private:
    void StartSessionBus();
    void StartCompositor();
    void WaitUntilReady();
    void ShootWithKWin(const std::string& path);
    void End();

    CompositorOptions options_;
    std::string artifacts_;
    std::string runtime_;
    std::string busAddress_;
    std::string display_;
    std::string authority_;
    pid_t readyCommand_ = -1;
    std::unique_ptr<ChildProcess> bus_;
    std::unique_ptr<ChildProcess> compositor_;
    std::unique_ptr<XClient> client_;
};

// The compositor with `options`, started on first use and ended when the test program ends, so
// that a test binary starts each one once.
Compositor& SharedCompositor(const CompositorOptions& options);

}  // namespace e2e
