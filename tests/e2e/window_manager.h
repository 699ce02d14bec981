// A real window manager (openbox) on a test's X server, and optionally a compositor (picom)
// over it, as on a person's desktop. Both end with the object.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/x_client.h"

namespace e2e {

class WindowManager {
public:
    // Starts them and waits until they manage the screen; throws if that takes too long.
    // Logs go to `artifacts`.
    WindowManager(const std::string& display, XClient& client, const std::string& artifacts,
                  bool compositor);
    ~WindowManager();

private:
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> compositor_;
};

}  // namespace e2e
