// What the tests ask the X server directly: which window a process shows, where, and who has
// the keyboard.
#pragma once

#include <sys/types.h>

#include <cstdint>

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

    // A mapped top-level window of process `pid` titled `title` (UTF-8), if there is one, also
    // inside a window manager's frame.
    std::optional<unsigned long> FindWindow(pid_t pid, const std::string& title);
    // The windows of process `pid` that the window manager manages (_NET_CLIENT_LIST).
    std::vector<unsigned long> ManagedWindows(pid_t pid);
    bool IsMapped(unsigned long window);
    // A property of `window` (the root window when 0) as atom names, 32-bit numbers or UTF-8
    // text; empty when it is not set.
    std::vector<std::string> AtomNames(unsigned long window, const std::string& property);
    std::vector<long> Cardinals(unsigned long window, const std::string& property);
    std::string Utf8Text(unsigned long window, const std::string& property);
    // Whether some client owns the selection, such as a compositor's _NET_WM_CM_S0.
    bool SelectionOwned(const std::string& selection);
    // The desktop's colour, as a root background pixmap that compositors draw too.
    void PaintDesktop(unsigned long colour);
    WindowGeometry Geometry(unsigned long window);
    WindowGeometry RootGeometry();
    // What the server holds of `window`'s own pixels, row by row, as premultiplied 0xAARRGGBB
    // (opaque where the window has no alpha); empty if it cannot be read.
    std::vector<std::uint32_t> WindowPixels(unsigned long window);
    // The screen's pixels (0xRRGGBB) in `box`, row by row, read in one go: never half of one
    // picture and half of the next.
    std::vector<unsigned> ScreenPixels(const WindowGeometry& box);
    // A mapped top-level window of process `pid` with exactly this rectangle, if there is one.
    std::optional<unsigned long> FindWindowAt(pid_t pid, const WindowGeometry& rectangle);
    // A plain window of one colour at the bottom of the stack, which reports presses on it.
    unsigned long CreateWindowBelow(int x, int y, int width, int height, unsigned long colour);
    // A panel along the bottom edge, `height` pixels high, that reserves its strip of the
    // screen (_NET_WM_STRUT_PARTIAL), as a desktop's taskbar does.
    unsigned long MapDock(int height, unsigned long colour);
    // Whether a button press reached `window` within `timeout` milliseconds.
    bool WaitForPress(unsigned long window, int timeoutMs);

private:
    struct Connection;
    Connection* connection_;
};

}  // namespace e2e
