// Reports top-level windows being mapped and moved on a display, as they happen: one line per
// event, "map <ns> <window> <override-redirect>" or "configure <ns> <window> <x> <y> <w> <h>",
// <ns> on CLOCK_MONOTONIC. Prints "ready" once it listens.
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>

static long long NowNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x_watch: cannot open the display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        long long now = NowNs();
        if (event.type == MapNotify && event.xmap.event == root) {
            printf("map %lld 0x%lx %d\n", now, event.xmap.window, event.xmap.override_redirect);
        } else if (event.type == ConfigureNotify && event.xconfigure.event == root) {
            printf("configure %lld 0x%lx %d %d %d %d\n", now, event.xconfigure.window,
                   event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                   event.xconfigure.height);
        } else {
            continue;
        }
        fflush(stdout);
    }
}
