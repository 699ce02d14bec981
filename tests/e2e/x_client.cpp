#include "tests/e2e/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace e2e {

struct XClient::Connection {
    Display* display;
};

namespace {

std::optional<std::vector<unsigned char>> Property(Display* display, Window window,
                                                   const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actualType, &format,
                           &count, &remaining, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    const std::size_t bytes = format == 32 ? count * sizeof(long) : count * (format / 8);
    std::vector<unsigned char> value(data, data + bytes);
    XFree(data);
    if (actualType != type) {
        return std::nullopt;
    }
    return value;
}

// Windows may go between two requests; a test must not end over that.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XClient::XClient(const std::string& display)
    : connection_(new Connection{XOpenDisplay(display.c_str())}) {
    if (connection_->display == nullptr) {
        delete connection_;
        throw std::runtime_error("cannot open display " + display);
    }
    XSetErrorHandler(IgnoreErrors);
}

XClient::~XClient() {
    XCloseDisplay(connection_->display);
    delete connection_;
}

namespace {

// The mapped top-level windows of process `pid`.
std::vector<Window> MappedWindowsOf(Display* display, pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return found;
    }
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        const auto windowPid = Property(display, children[i], "_NET_WM_PID", XA_CARDINAL);
        if (windowPid && windowPid->size() >= sizeof(long) &&
            *reinterpret_cast<const long*>(windowPid->data()) == pid) {
            found.push_back(children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

}  // namespace

std::optional<unsigned long> XClient::FindWindow(pid_t pid, const std::string& title) {
    Display* display = connection_->display;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const Window window : MappedWindowsOf(display, pid)) {
        const auto name = Property(display, window, "_NET_WM_NAME", utf8);
        if (name && std::string(name->begin(), name->end()) == title) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<unsigned long> XClient::FindWindowAt(pid_t pid, const WindowGeometry& rectangle) {
    for (const Window window : MappedWindowsOf(connection_->display, pid)) {
        const WindowGeometry at = Geometry(window);
        if (at.x == rectangle.x && at.y == rectangle.y && at.width == rectangle.width &&
            at.height == rectangle.height) {
            return window;
        }
    }
    return std::nullopt;
}

std::vector<std::string> XClient::WindowStates(unsigned long window) {
    Display* display = connection_->display;
    std::vector<std::string> names;
    const auto atoms = Property(display, window, "_NET_WM_STATE", XA_ATOM);
    if (!atoms) {
        return names;
    }
    for (std::size_t i = 0; i + sizeof(long) <= atoms->size(); i += sizeof(long)) {
        const Atom atom = static_cast<Atom>(*reinterpret_cast<const long*>(atoms->data() + i));
        if (char* name = XGetAtomName(display, atom)) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

WindowGeometry XClient::Geometry(unsigned long window) {
    Display* display = connection_->display;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

unsigned long XClient::CreateWindowBelow(int x, int y, int width, int height,
                                         unsigned long colour) {
    Display* display = connection_->display;
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, colour);
    XSelectInput(display, window, ButtonPressMask);
    XMapWindow(display, window);
    XLowerWindow(display, window);
    XSync(display, False);
    return window;
}

bool XClient::WaitForPress(unsigned long window, int timeoutMs) {
    Display* display = connection_->display;
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        XEvent event;
        XSync(display, False);
        if (XCheckTypedWindowEvent(display, window, ButtonPress, &event)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace e2e
