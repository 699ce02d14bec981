/*
 * Answers questions about the default display through GDK: the primary monitor's full area, its
 * work area, and whether the screen is composited.
 */
#include "platform/backend/gtk/screen.h"

#include <gtk/gtk.h>

namespace platform::gtk {

namespace {

GdkMonitor* PrimaryMonitor() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // With no primary monitor set, the first monitor is used instead; both can be null.
    return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

RECT RectOf(const GdkRectangle& area) {
    // GDK's width and height become exclusive right and bottom edges: x 0 with width 1920 gives
    // right 1920.
    return {area.x, area.y, area.x + area.width, area.y + area.height};
}

}  // namespace

RECT PrimaryMonitorGeometry() {
    GdkMonitor* monitor = PrimaryMonitor();
    if (monitor == nullptr) {
        // With no monitor at all the result is an all-zero rectangle.
        return {};
    }
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    return RectOf(area);
}

RECT PrimaryMonitorWorkArea() {
    GdkMonitor* monitor = PrimaryMonitor();
    if (monitor == nullptr) {
        return {};
    }
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return RectOf(area);
}

bool ScreenIsComposited() {
    return gdk_screen_is_composited(gdk_screen_get_default());
}

}  // namespace platform::gtk
