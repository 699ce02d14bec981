/*
 * Writes a window's title into the X WM_NAME and WM_ICON_NAME properties as UTF8_STRING, but only
 * for a realized window whose title holds a character beyond Latin-1; other titles are left as GTK
 * wrote them.
 */
#include "platform/backend/gtk/legacy_window_name.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <cstring>
#include <initializer_list>

namespace platform::gtk {

namespace {

// Walks the UTF-8 text one code point at a time; an empty title counts as Latin-1.
bool IsLatin1(const char* utf8) {
    for (const char* at = utf8; *at != '\0'; at = g_utf8_next_char(at)) {
        if (g_utf8_get_char(at) > 0xFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

void SetLegacyWindowName(GtkWindow* window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
    const char* title = gtk_window_get_title(window);
    // GTK itself writes Latin-1 titles, as STRING.
    if (gdkWindow == nullptr || title == nullptr || IsLatin1(title)) {
        return;
    }
    GdkDisplay* display = gdk_window_get_display(gdkWindow);
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    const Atom utf8 = gdk_x11_get_xatom_by_name_for_display(display, "UTF8_STRING");
    for (const Atom property : {XA_WM_NAME, XA_WM_ICON_NAME}) {
        // PropModeReplace overwrites what GTK wrote. Format 8 takes the byte length, not the
        // character count, as the number of elements.
        XChangeProperty(xdisplay, gdk_x11_window_get_xid(gdkWindow), property, utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(title),
                        static_cast<int>(std::strlen(title)));
    }
}

}  // namespace platform::gtk
