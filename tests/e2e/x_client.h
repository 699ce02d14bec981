// What the tests ask the X server directly: which window a process shows, where, and who has
// the keyboard.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct WindowGeometry {
    int x;
    int y;
    int width;
    int height;
};

class XClient {
public:
    // Throws if the display cannot be opened.
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // A mapped top-level window of process `pid` titled `title` (UTF-8), if there is one.
    std::optional<unsigned long> FindWindow(pid_t pid, const std::string& title);
    WindowGeometry Geometry(unsigned long window);
    // A mapped top-level window of process `pid` with exactly this rectangle, if there is one.
    std::optional<unsigned long> FindWindowAt(pid_t pid, const WindowGeometry& rectangle);
    // The names of the states the window asks the window manager for (_NET_WM_STATE).
    std::vector<std::string> WindowStates(unsigned long window);
    // A plain window of one colour at the bottom of the stack, which reports presses on it.
    unsigned long CreateWindowBelow(int x, int y, int width, int height, unsigned long colour);
    // Whether a button press reached `window` within `timeout` milliseconds.
    bool WaitForPress(unsigned long window, int timeoutMs);

private:
    struct Connection;
    Connection* connection_;
};

}  // namespace e2e
