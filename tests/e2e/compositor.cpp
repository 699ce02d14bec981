/*
 * Brings up a private desktop session for end-to-end tests, step by step: a dbus-daemon whose
 * address is read from a pipe, then mutter or KWin with Xwayland, and finally a small script the
 * compositor runs once Xwayland is up, which records the X display, its authority and its own pid.
 * The bus must start first because the compositor's environment carries its address. After that
 * the constructor waits for the script's file and for a window manager, and for mutter it applies
 * the scale over D-Bus. Screenshots come either from KWin's D-Bus screenshot call or, for mutter,
 * from composing X window pixels with cairo. SharedCompositors keeps one Compositor per option set
 * until gtest's global teardown.
 */
#include "tests/e2e/compositor.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/wait_until.h"

namespace e2e {

namespace {

namespace fs = std::filesystem;

// Applies separately to waiting for Xwayland and to waiting for the window manager, so a start may
// take up to twice this long.
constexpr auto kStartTimeout = std::chrono::seconds(40);
// The same socket name is used for every compositor; each one gets its own XDG_RUNTIME_DIR, where
// Wayland sockets live, so they do not clash.
constexpr const char* kWaylandName = "vorlane-wayland";

// mkdtemp replaces the X's and creates the folder readable only by its owner; the folder is later
// removed by End.
std::string MakeRuntimeFolder() {
    char pattern[] = "/tmp/vorlane-desktop-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make a runtime folder");
    }
    return pattern;
}

// The compositors start their X programs once Xwayland runs, with its display in their
// environment: this one writes it down and lives as long as the compositor (mutter ends when
// it ends).
std::string WriteReadyCommand(const std::string& runtime) {
    const std::string ready = runtime + "/xwayland";
    // The script writes a .part file and renames it, so WaitUntilReady never sees a half-written
    // file. Its third line is the script's own pid ($$), which End signals; the loop keeps the
    // script alive as long as its parent lives.
    const std::string path = runtime + "/tell-xwayland";
    std::ofstream(path) << "#!/bin/sh\n"
                        << "printf '%s\\n%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" \"$$\" > "
                        << ready << ".part && mv " << ready << ".part " << ready << "\n"
                        << "while kill -0 \"$PPID\" 2>/dev/null; do sleep 5; done\n";
    // owner_all makes the script executable, and accessible only to its owner.
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Reads one byte at a time so nothing after the newline is consumed; the newline is dropped. The
// timeout applies to each poll, not to the whole line. For example, an answer "unix:path=/tmp/x\n"
// returns "unix:path=/tmp/x".
std::string ReadLine(int fd, std::chrono::seconds timeout) {
    std::string line;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(timeout.count() * 1000)) <= 0) {
            throw std::runtime_error("no answer in time");
        }
        char ch = 0;
        if (read(fd, &ch, 1) <= 0) {
            throw std::runtime_error("ended before answering");
        }
        if (ch == '\n') {
            return line;
        }
        line.push_back(ch);
    }
}

// Returns once read reports end of file or an error, which for a pipe happens only after every
// write end is closed.
std::string ReadAll(int fd) {
    std::string data;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return data;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

// Reads a uint32 ("u") entry from KWin's result dictionary; a missing key throws instead of
// returning zero.
unsigned ResultNumber(GVariant* results, const char* key) {
    guint32 value = 0;
    if (!g_variant_lookup(results, key, "u", &value)) {
        throw std::runtime_error(std::string("KWin's screenshot has no ") + key);
    }
    return value;
}

// QImage's formats that KWin hands out: RGB32 (4) and ARGB32, plain (5) or premultiplied (6).
cairo_format_t CairoFormatOf(unsigned qimageFormat) {
    switch (qimageFormat) {
        case 4:
            return CAIRO_FORMAT_RGB24;
        case 5:
        case 6:
            return CAIRO_FORMAT_ARGB32;
        default:
            throw std::runtime_error("KWin's screenshot has format " +
                                     std::to_string(qimageFormat));
    }
}

// Authenticates as a client and performs the message bus handshake, which is needed before named
// services can be called. The error text is copied before the GError is freed.
GDBusConnection* ConnectToBus(const std::string& address) {
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (bus == nullptr) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot reach the session bus: " + message);
    }
    return bus;
}

// The mode a monitor of mutter's display state (its "(ssss)a(siiddada{sv})a{sv}") runs in.
std::string CurrentModeOf(GVariant* monitor) {
    // In a monitor tuple, child 1 is its list of modes; in each mode, child 6 is its property
    // dictionary and child 0 its id. The search stops at the first mode marked current, and the
    // result is empty if none is.
    GVariant* modes = g_variant_get_child_value(monitor, 1);
    std::string current;
    for (gsize i = 0; i < g_variant_n_children(modes) && current.empty(); ++i) {
        GVariant* mode = g_variant_get_child_value(modes, i);
        GVariant* properties = g_variant_get_child_value(mode, 6);
        gboolean isCurrent = FALSE;
        if (g_variant_lookup(properties, "is-current", "b", &isCurrent) && isCurrent) {
            const gchar* id = nullptr;
            g_variant_get_child(mode, 0, "&s", &id);
            current = id;
        }
        g_variant_unref(properties);
        g_variant_unref(mode);
    }
    g_variant_unref(modes);
    return current;
}

// Mutter takes the monitors' scale from its display configuration: its virtual monitors, laid
// out side by side as they were made, each get `scale`.
void ScaleMutterMonitors(const std::string& busAddress, const std::vector<Monitor>& sizes,
                         int scale) {
    GDBusConnection* bus = ConnectToBus(busAddress);
    GError* error = nullptr;
    GVariant* state = g_dbus_connection_call_sync(
        bus, "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
        "org.gnome.Mutter.DisplayConfig", "GetCurrentState", nullptr, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
    if (state == nullptr) {
        g_object_unref(bus);
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("mutter gave no display state: " + message);
    }
    guint32 serial = 0;
    // The serial from GetCurrentState must be passed back to ApplyMonitorsConfig along with the
    // new layout.
    g_variant_get_child(state, 0, "u", &serial);
    GVariant* monitors = g_variant_get_child_value(state, 1);
    GVariantBuilder logical;
    g_variant_builder_init(&logical, G_VARIANT_TYPE("a(iiduba(ssa{sv}))"));
    int x = 0;
    // Handles only as many monitors as both mutter's state and `sizes` have. Each logical monitor
    // goes at y 0 and x equal to the sum of the earlier unscaled widths, with the first one
    // primary. For example, two 1280x800 monitors at scale 2 are placed at x 0 and x 1280, while
    // each runs a 2560x1600 mode.
    for (gsize i = 0; i < g_variant_n_children(monitors) && i < sizes.size(); ++i) {
        GVariant* monitor = g_variant_get_child_value(monitors, i);
        const gchar* connector = nullptr;
        g_variant_get_child(monitor, 0, "(&ssss)", &connector, nullptr, nullptr, nullptr);
        GVariantBuilder physical;
        g_variant_builder_init(&physical, G_VARIANT_TYPE("a(ssa{sv})"));
        g_variant_builder_add(&physical, "(ss@a{sv})", connector, CurrentModeOf(monitor).c_str(),
                              g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0));
        g_variant_builder_add(&logical, "(iidub@a(ssa{sv}))", x, 0, static_cast<double>(scale), 0u,
                              i == 0, g_variant_builder_end(&physical));
        x += sizes[i].width;
        g_variant_unref(monitor);
    }
    g_variant_unref(monitors);
    GVariant* applied = g_dbus_connection_call_sync(
        bus, "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
        "org.gnome.Mutter.DisplayConfig", "ApplyMonitorsConfig",
        g_variant_new("(uu@a(iiduba(ssa{sv}))@a{sv})", serial, 1u, g_variant_builder_end(&logical),
                      g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
        nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
    // The state and the connection are released before the result is checked, so the error path
    // frees only the GError.
    g_variant_unref(state);
    g_object_unref(bus);
    if (applied == nullptr) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("mutter did not scale its monitors: " + message);
    }
    g_variant_unref(applied);
}

void WritePng(cairo_surface_t* surface, const std::string& path) {
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

std::string NameOf(CompositorKind kind) {
    return kind == CompositorKind::Mutter ? "mutter" : "kwin";
}

// runtime_ is created before the body runs. If any step throws, End stops whatever has already
// started, because the destructor does not run for a constructor that throws. Only mutter is
// scaled afterwards; KWin receives --scale on its command line.
Compositor::Compositor(CompositorOptions options, std::string artifacts)
    : options_(std::move(options)),
      artifacts_(std::move(artifacts)),
      runtime_(MakeRuntimeFolder()) {
    fs::create_directories(artifacts_);
    try {
        StartSessionBus();
        StartCompositor();
        WaitUntilReady();
        if (options_.kind == CompositorKind::Mutter && options_.scale != 1) {
            ScaleMutterMonitors(busAddress_, options_.monitors, options_.scale);
        }
    } catch (...) {
        End();
        throw;
    }
}

Compositor::~Compositor() {
    End();
}

// Tears down in reverse order of start: the X connection first, then the ready script, the
// compositor and the bus, and finally the runtime folder, ignoring any removal error.
// readyCommand_ is reset so the script is not signalled twice.
void Compositor::End() {
    client_.reset();
    if (readyCommand_ > 0) {
        kill(readyCommand_, SIGTERM);
        readyCommand_ = -1;
    }
    compositor_.reset();
    bus_.reset();
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
}

// An empty WAYLAND_DISPLAY erases that variable for the child, so an X11 program connects through
// DISPLAY to Xwayland.
std::map<std::string, std::string> Compositor::ClientEnvironment() const {
    return {{"DISPLAY", display_},
            {"XAUTHORITY", authority_},
            {"DBUS_SESSION_BUS_ADDRESS", busAddress_},
            {"XDG_RUNTIME_DIR", runtime_},
            {"WAYLAND_DISPLAY", ""}};
}

void Compositor::StartSessionBus() {
    // dbus-daemon prints its address to descriptor 3, which is the pipe's write end. The parent
    // closes its own copy so that, if the daemon dies, ReadLine sees end of file instead of
    // waiting for the timeout.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    try {
        bus_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                     "--print-address=3"},
            std::map<std::string, std::string>{}, artifacts_ + "/dbus.log",
            artifacts_ + "/dbus.log", pipeFds[1]);
        close(pipeFds[1]);
        busAddress_ = ReadLine(pipeFds[0], std::chrono::seconds(10));
    } catch (...) {
        close(pipeFds[0]);
        throw;
    }
    close(pipeFds[0]);
}

void Compositor::StartCompositor() {
    fs::permissions(runtime_, fs::perms::owner_all);
    const std::string ready = WriteReadyCommand(runtime_);
    const std::string home = runtime_ + "/home";
    fs::create_directories(home);
    // DISPLAY, WAYLAND_DISPLAY and XAUTHORITY are erased so the compositor cannot attach to the
    // session running the tests; HOME and its config folder are fresh ones inside the runtime
    // folder.
    std::map<std::string, std::string> environment{{"XDG_RUNTIME_DIR", runtime_},
                                                   {"DBUS_SESSION_BUS_ADDRESS", busAddress_},
                                                   {"HOME", home},
                                                   {"XDG_CONFIG_HOME", home + "/.config"},
                                                   {"DISPLAY", ""},
                                                   {"WAYLAND_DISPLAY", ""},
                                                   {"XAUTHORITY", ""}};
    std::vector<std::string> arguments;
    if (options_.kind == CompositorKind::Mutter) {
        arguments = {"mutter", "--wayland", "--headless", "--wayland-display", kWaylandName};
        for (const Monitor& monitor : options_.monitors) {
            arguments.push_back("--virtual-monitor");
            // Virtual monitor sizes are given in device pixels: for example, 1280x800 at scale 2
            // becomes 2560x1600. After "--", mutter runs the ready script.
            arguments.push_back(std::to_string(monitor.width * options_.scale) + "x" +
                                std::to_string(monitor.height * options_.scale));
        }
        arguments.push_back("--");
        arguments.push_back(ready);
    } else {
        // The packaged binary carries a file capability that cannot be granted here; a copy
        // carries none.
        const std::string kwin = runtime_ + "/kwin_wayland";
        // The runtime folder is new, so the copy never meets an existing file.
        fs::copy_file("/usr/bin/kwin_wayland", kwin);
        const Monitor& first = options_.monitors.front();
        for (const Monitor& monitor : options_.monitors) {
            if (monitor.width != first.width || monitor.height != first.height) {
                throw std::invalid_argument("KWin's virtual monitors all have one size");
            }
        }
        arguments = {kwin,
                     "--virtual",
                     "--xwayland",
                     "--no-lockscreen",
                     "--no-global-shortcuts",
                     "--no-kactivities",
                     "--socket",
                     kWaylandName,
                     "--width",
                     std::to_string(first.width * options_.scale),
                     "--height",
                     std::to_string(first.height * options_.scale),
                     "--output-count",
                     std::to_string(options_.monitors.size()),
                     "--scale",
                     std::to_string(options_.scale),
                     ready};
        // Allows ShootWithKWin's D-Bus screenshot calls without an interactive permission prompt.
        environment.emplace("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1");
    }
    compositor_ = std::make_unique<ChildProcess>(
        arguments, environment, artifacts_ + "/compositor.log", artifacts_ + "/compositor.log");
}

void Compositor::WaitUntilReady() {
    const std::string ready = runtime_ + "/xwayland";
    // The wait ends early if the compositor exits, and the later exists check tells that case
    // apart from a successful start.
    if (!WaitUntil([&] { return fs::exists(ready) || compositor_->Exited(); }, kStartTimeout) ||
        !fs::exists(ready)) {
        throw std::runtime_error(NameOf(options_.kind) + " did not start its Xwayland");
    }
    const std::vector<std::string> lines = ReadLines(ready);
    if (lines.size() != 3) {
        throw std::runtime_error("cannot read what Xwayland's display is");
    }
    display_ = lines[0];
    authority_ = lines[1];
    // std::stol throws if the third line is not a number.
    readyCommand_ = static_cast<pid_t>(std::stol(lines[2]));
    // The tests' own X clients (Xlib's, xdotool) find the authority there.
    if (authority_.empty()) {
        unsetenv("XAUTHORITY");
    } else {
        setenv("XAUTHORITY", authority_.c_str(), 1);
    }
    client_ = std::make_unique<XClient>(display_);
    // Waits until the _NET_SUPPORTING_WM_CHECK property reads as non-empty; EWMH window managers
    // set this property once they manage windows.
    if (!WaitUntil([&] { return !client_->Cardinals(0, "_NET_SUPPORTING_WM_CHECK").empty(); },
                   kStartTimeout)) {
        throw std::runtime_error(NameOf(options_.kind) + " manages no windows");
    }
}

std::unique_ptr<Screenshot> Compositor::Shoot(const std::string& path) {
    if (options_.kind == CompositorKind::KWin) {
        ShootWithKWin(path);
    } else {
        const WindowGeometry screen = client_->RootGeometry();
        // Starts from a black RGB24 surface as large as the root window and paints each window in
        // stacking order, bottom to top.
        cairo_surface_t* shot =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, screen.width, screen.height);
        cairo_t* cr = cairo_create(shot);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (const long window : client_->Cardinals(0, "_NET_CLIENT_LIST_STACKING")) {
            const auto id = static_cast<unsigned long>(window);
            if (!client_->IsMapped(id)) {
                continue;
            }
            const WindowGeometry place = client_->Geometry(id);
            std::vector<std::uint32_t> pixels = client_->WindowPixels(id);
            // Skips a window whose pixel count does not match its geometry, for example one
            // resized between the two queries.
            if (pixels.size() != static_cast<std::size_t>(place.width) * place.height) {
                continue;
            }
            // The surface wraps `pixels` without copying, with a stride of four bytes per pixel,
            // and is destroyed in the same iteration while the vector still lives.
            cairo_surface_t* picture = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, place.width,
                place.height, place.width * 4);
            cairo_set_source_surface(cr, picture, place.x, place.y);
            cairo_paint(cr);
            cairo_surface_destroy(picture);
        }
        cairo_destroy(cr);
        WritePng(shot, path);
        cairo_surface_destroy(shot);
    }
    return std::make_unique<Screenshot>(path);
}

// KWin writes the picture's pixels to a pipe it is given and answers with their layout.
void Compositor::ShootWithKWin(const std::string& path) {
    GDBusConnection* bus = ConnectToBus(busAddress_);
    GError* error = nullptr;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        g_object_unref(bus);
        throw std::runtime_error("cannot make a pipe");
    }
    std::string data;
    // The reader starts before the call because KWin writes the pixels while the call is in
    // progress, and a pipe holds only a bounded amount of data.
    std::thread reader([&data, fd = pipeFds[0]] { data = ReadAll(fd); });
    // The list takes ownership of the write end, so releasing the list closes it.
    GUnixFDList* handed = g_unix_fd_list_new_from_array(&pipeFds[1], 1);
    GVariant* reply = nullptr;
    // Tries CaptureWorkspace first, then CaptureActiveScreen. The error is cleared before each
    // attempt, so a failure reports the last method's error.
    for (const char* method : {"CaptureWorkspace", "CaptureActiveScreen"}) {
        g_clear_error(&error);
        reply = g_dbus_connection_call_with_unix_fd_list_sync(
            bus, "org.kde.KWin.ScreenShot2", "/org/kde/KWin/ScreenShot2",
            "org.kde.KWin.ScreenShot2", method, g_variant_new("(a{sv}h)", nullptr, 0),
            G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE, 20000, handed, nullptr, nullptr,
            &error);
        if (reply != nullptr) {
            break;
        }
    }
    // Our end of the pipe's writing side goes, so that the reader meets its end.
    g_object_unref(handed);
    reader.join();
    close(pipeFds[0]);
    g_object_unref(bus);
    if (reply == nullptr) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("KWin took no screenshot: " + message);
    }
    GVariant* results = g_variant_get_child_value(reply, 0);
    const unsigned width = ResultNumber(results, "width");
    const unsigned height = ResultNumber(results, "height");
    const unsigned stride = ResultNumber(results, "stride");
    const cairo_format_t format = CairoFormatOf(ResultNumber(results, "format"));
    g_variant_unref(results);
    g_variant_unref(reply);
    // The data must hold at least stride times height bytes; for example, 1280x800 with stride
    // 5120 needs 4096000 bytes.
    if (data.size() < static_cast<std::size_t>(stride) * height) {
        throw std::runtime_error("KWin's screenshot came short");
    }
    // The cairo surface borrows `data` without copying; it is written and destroyed while `data`
    // still lives.
    cairo_surface_t* shot = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(data.data()), format, static_cast<int>(width),
        static_cast<int>(height), static_cast<int>(stride));
    WritePng(shot, path);
    cairo_surface_destroy(shot);
}

namespace {

// Each compositor a test binary asks for runs until the binary's tests are done.
class SharedCompositors : public ::testing::Environment {
public:
    static SharedCompositors& Instance() {
        // Created on the first request and registered with gtest, which takes ownership and calls
        // TearDown after all tests.
        static SharedCompositors* instance = [] {
            auto* environment = new SharedCompositors;
            ::testing::AddGlobalTestEnvironment(environment);
            return environment;
        }();
        return *instance;
    }
    Compositor& For(const CompositorOptions& options) {
        // The key covers the kind, the monitor count and the scale, for example
        // "kwin-2-monitors-scale-2". Monitor sizes are not part of it, so a later request that
        // differs only in sizes gets the compositor already running.
        const std::string name = NameOf(options.kind) + "-" +
                                 std::to_string(options.monitors.size()) + "-monitors-scale-" +
                                 std::to_string(options.scale);
        auto& compositor = running_[name];
        if (!compositor) {
            compositor = std::make_unique<Compositor>(
                options, std::string(VORLANE_E2E_ARTIFACTS) + "/compositors/" + name);
        }
        return *compositor;
    }
    // Clearing the map destroys each Compositor, which runs End.
    void TearDown() override { running_.clear(); }

private:
    std::map<std::string, std::unique_ptr<Compositor>> running_;
};

}  // namespace

Compositor& SharedCompositor(const CompositorOptions& options) {
    return SharedCompositors::Instance().For(options);
}

}  // namespace e2e
