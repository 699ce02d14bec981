// WM_NAME and WM_ICON_NAME for the X clients that read no _NET_WM_NAME (xdotool, xprop, older
// window managers and taskbars).
#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// GTK writes the legacy names only in the character set of the process's locale, which the C
// locale the program keeps cannot hold beyond Latin-1: other titles are written here as
// UTF8_STRING. Does nothing until the window is realized.
void SetLegacyWindowName(GtkWindow* window);

}  // namespace platform::gtk
