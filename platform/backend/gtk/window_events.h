// Turns the GDK events of one top-level window into model input.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "platform/backend/gtk/event_clock.h"
#include "platform/types.h"

namespace platform::gtk {

class WindowEvents {
public:
    WindowEvents(GtkWidget* window, HWND hwnd, EventClock& clock);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // The model asked for this minimise or restore itself: when the window manager reports it
    // back, it is no news to the model.
    void ExpectIconified(bool iconified) { expectedIconified_ = iconified; }

private:
    // Each handler reads what it needs before calling into the model, which may destroy the
    // window (and this object) before it returns.
    static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self);
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean OnFocus(GtkWidget*, GdkEventFocus* event, gpointer self);
    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);

    std::int64_t Stamp(guint32 serverTime);

    GtkWidget* window_;
    HWND hwnd_;
    EventClock& clock_;
    std::optional<bool> expectedIconified_;
};

}  // namespace platform::gtk
