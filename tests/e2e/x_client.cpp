#include "tests/e2e/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <initializer_list>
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
    if (XGetWindowProperty(display, window, atom, 0, 1 << 16, False, type, &actualType, &format,
                           &count, &remaining, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    if (actualType == None) {
        XFree(data);
        return std::nullopt;
    }
    const std::size_t bytes = format == 32 ? count * sizeof(long) : count * (format / 8);
    std::vector<unsigned char> value(data, data + bytes);
    XFree(data);
    if (type != AnyPropertyType && actualType != type) {
        return std::nullopt;
    }
    return value;
}

std::vector<Window> Children(Display* display, Window parent) {
    Window root = 0;
    Window grandparent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &grandparent, &children, &count)) {
        return {};
    }
    std::vector<Window> result(children, children + count);
    if (children != nullptr) {
        XFree(children);
    }
    return result;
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

// The mapped top-level windows of process `pid`: children of the root, or of a window
// manager's frame there.
std::vector<Window> MappedWindowsOf(Display* display, pid_t pid) {
    const auto belongs = [&](Window window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes) ||
            attributes.map_state != IsViewable) {
            return false;
        }
        const auto windowPid = Property(display, window, "_NET_WM_PID", XA_CARDINAL);
        return windowPid && windowPid->size() >= sizeof(long) &&
               *reinterpret_cast<const long*>(windowPid->data()) == pid;
    };
    // A window manager's frame may hold the window directly (openbox) or in a wrapper (KWin).
    std::vector<Window> found;
    const std::function<void(Window, int)> search = [&](Window parent, int depth) {
        for (const Window child : Children(display, parent)) {
            if (belongs(child)) {
                found.push_back(child);
            } else if (depth > 0) {
                search(child, depth - 1);
            }
        }
    };
    search(DefaultRootWindow(display), 2);
    return found;
}

}  // namespace

std::optional<unsigned long> XClient::FindWindow(pid_t pid, const std::string& title) {
    for (const Window window : MappedWindowsOf(connection_->display, pid)) {
        if (Utf8Text(window, "_NET_WM_NAME") == title) {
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

std::vector<unsigned long> XClient::ManagedWindows(pid_t pid) {
    std::vector<unsigned long> windows;
    for (const long window : Cardinals(0, "_NET_CLIENT_LIST")) {
        const auto windowPid = Cardinals(static_cast<unsigned long>(window), "_NET_WM_PID");
        if (!windowPid.empty() && windowPid.front() == pid) {
            windows.push_back(static_cast<unsigned long>(window));
        }
    }
    return windows;
}

bool XClient::IsMapped(unsigned long window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection_->display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

std::vector<std::string> XClient::AtomNames(unsigned long window, const std::string& property) {
    Display* display = connection_->display;
    std::vector<std::string> names;
    for (const long atom : Cardinals(window, property)) {
        if (char* name = XGetAtomName(display, static_cast<Atom>(atom))) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

std::vector<long> XClient::Cardinals(unsigned long window, const std::string& property) {
    Display* display = connection_->display;
    const auto value = Property(display, window != 0 ? window : DefaultRootWindow(display),
                                property.c_str(), AnyPropertyType);
    if (!value) {
        return {};
    }
    const auto* numbers = reinterpret_cast<const long*>(value->data());
    return std::vector<long>(numbers, numbers + value->size() / sizeof(long));
}

std::string XClient::Utf8Text(unsigned long window, const std::string& property) {
    Display* display = connection_->display;
    const auto value =
        Property(display, window, property.c_str(), XInternAtom(display, "UTF8_STRING", False));
    return value ? std::string(value->begin(), value->end()) : std::string();
}

bool XClient::SelectionOwned(const std::string& selection) {
    Display* display = connection_->display;
    return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

void XClient::PaintDesktop(unsigned long colour) {
    Display* display = connection_->display;
    const Window root = DefaultRootWindow(display);
    const Pixmap tile =
        XCreatePixmap(display, root, 1, 1, static_cast<unsigned>(DefaultDepth(display, 0)));
    GC gc = XCreateGC(display, tile, 0, nullptr);
    XSetForeground(display, gc, colour);
    XFillRectangle(display, tile, gc, 0, 0, 1, 1);
    XFreeGC(display, gc);
    XSetWindowBackgroundPixmap(display, root, tile);
    XClearWindow(display, root);
    for (const char* name : {"_XROOTPMAP_ID", "_XSETROOT_ID"}) {
        const long id = static_cast<long>(tile);
        XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&id), 1);
    }
    XSync(display, False);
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

WindowGeometry XClient::RootGeometry() {
    Display* display = connection_->display;
    return {0, 0, DisplayWidth(display, DefaultScreen(display)),
            DisplayHeight(display, DefaultScreen(display))};
}

std::vector<std::uint32_t> XClient::WindowPixels(unsigned long window) {
    Display* display = connection_->display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return {};
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    const std::uint32_t opaque = attributes.depth == 32 ? 0 : 0xFF000000u;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) | opaque);
        }
    }
    XDestroyImage(image);
    return pixels;
}

std::vector<unsigned> XClient::ScreenPixels(const WindowGeometry& box) {
    Display* display = connection_->display;
    XImage* image = XGetImage(display, DefaultRootWindow(display), box.x, box.y,
                              static_cast<unsigned>(box.width), static_cast<unsigned>(box.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("cannot read the screen");
    }
    std::vector<unsigned> pixels;
    pixels.reserve(static_cast<std::size_t>(box.width) * box.height);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            pixels.push_back(static_cast<unsigned>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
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

unsigned long XClient::MapDock(int height, unsigned long colour) {
    Display* display = connection_->display;
    const Window root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const Window dock = XCreateSimpleWindow(display, root, 0, screenHeight - height,
                                            static_cast<unsigned>(screenWidth),
                                            static_cast<unsigned>(height), 0, 0, colour);
    const long type = static_cast<long>(XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False));
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    // left, right, top, bottom, then the start and end of each strip along its edge.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1};
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    // Where it is put, or the window manager places it as it likes.
    XSizeHints hints{};
    hints.flags = USPosition | PPosition;
    hints.x = 0;
    hints.y = screenHeight - height;
    XSetWMNormalHints(display, dock, &hints);
    XMapWindow(display, dock);
    XSync(display, False);
    return dock;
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
