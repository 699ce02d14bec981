// The input method of the web views: GTK's own (the one GTK_IM_MODULE and the desktop pick),
// handed to WebKit as its input method context, so that the program can tell when a
// composition is under way. Keys belong to a composition first.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace platform::gtk {

// A new context for `view`, one reference owned by the caller.
WebKitInputMethodContext* NewInputMethod(GtkWidget* view);

// Whether `focus` is a web view whose input method is composing text now.
bool InputMethodComposing(GtkWidget* focus);

}  // namespace platform::gtk
