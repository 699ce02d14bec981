#include "platform/backend/gtk/display_connection.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/gtk/standard_error_capture.h"

namespace platform::gtk::display {

namespace {

bool opened = false;
bool lost = false;
bool lossNoticed = false;

const char* ProgramName() {
    return program_invocation_short_name;
}

// Xlib's own complaint (authorization refused, say) comes in pieces over several lines.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char ch : text) {
        const bool space = ch == '\n' || ch == '\r' || ch == '\t' || ch == ' ';
        if (!space) {
            line.push_back(ch);
        } else if (!line.empty() && line.back() != ' ') {
            line.push_back(' ');
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

[[noreturn]] void ExitWithoutDisplay(const std::string& reason) {
    const char* name = g_getenv("DISPLAY");
    const std::string detail = reason.empty() ? "" : ": " + reason;
    if (name == nullptr || *name == '\0') {
        std::fprintf(stderr, "%s: cannot open the display: DISPLAY is not set\n", ProgramName());
    } else {
        std::fprintf(stderr, "%s: cannot open the display '%s'%s\n", ProgramName(), name,
                     detail.c_str());
    }
    // Nothing has run that needs tearing down, and the program's own static objects may well
    // be in the middle of being made: leave at once.
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

// Xlib calls this when the connection breaks; it must not talk to the server again.
int OnConnectionBroken(Display* xdisplay) {
    if (!lost) {
        lost = true;
        std::fprintf(stderr, "%s: lost the connection to the display '%s'\n", ProgramName(),
                     DisplayString(xdisplay));
    }
    return 0;
}

// Returning from here, instead of exiting as Xlib would, lets the model end its loops.
void OnConnectionBrokenExit(Display*, void*) {}

}  // namespace

void OpenOrExit() {
    if (opened) {
        return;
    }
    opened = true;
    // Windows are placed at exact screen positions, which only X11 allows.
    gdk_set_allowed_backends("x11");
    // The program's entry point owns the locale; opening a display must not change it.
    gtk_disable_setlocale();
    if (g_get_prgname() == nullptr) {
        g_set_prgname(ProgramName());
    }
    StandardErrorCapture complaints;
    const bool initialised = gtk_init_check(nullptr, nullptr);
    const std::string said = complaints.Finish();
    GdkDisplay* gdkDisplay = initialised ? gdk_display_get_default() : nullptr;
    if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) {
        ExitWithoutDisplay(OneLine(said));
    }
    std::fputs(said.c_str(), stderr);
    // The model's coordinates are device pixels.
    gdk_x11_display_set_window_scale(gdkDisplay, 1);
    Display* xdisplay = gdk_x11_display_get_xdisplay(gdkDisplay);
    XSetIOErrorHandler(OnConnectionBroken);
    XSetIOErrorExitHandler(xdisplay, OnConnectionBrokenExit, nullptr);
}

bool IsLost() {
    return lost;
}

bool TakeLossNotice() {
    if (!lost || lossNoticed) {
        return false;
    }
    lossNoticed = true;
    return true;
}

}  // namespace platform::gtk::display
