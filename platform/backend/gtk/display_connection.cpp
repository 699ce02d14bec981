#include "platform/backend/gtk/display_connection.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform::gtk::display {

namespace {

bool opened = false;
bool lost = false;
bool lossNoticed = false;

const char* ProgramName() {
    return program_invocation_short_name;
}

[[noreturn]] void ExitWithoutDisplay() {
    const char* name = g_getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        std::fprintf(stderr, "%s: cannot open the display: DISPLAY is not set\n", ProgramName());
    } else {
        std::fprintf(stderr, "%s: cannot open the display '%s'\n", ProgramName(), name);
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
    if (!gtk_init_check(nullptr, nullptr)) {
        ExitWithoutDisplay();
    }
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(gdkDisplay)) {
        ExitWithoutDisplay();
    }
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
