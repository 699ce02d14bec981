// Where one top-level window really is. A window manager may place, size or keep a window
// elsewhere than the model asked; once the window has settled (neither a request of the model's
// nor news from the server for a moment, longer while answers to its requests may be on their
// way), a place unlike the one asked is the model's to learn.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "platform/backend/gtk/placement_requests.h"
#include "platform/types.h"

namespace platform::gtk {

class WindowPlacement {
public:
    WindowPlacement(GtkWidget* window, HWND hwnd);
    ~WindowPlacement();
    WindowPlacement(const WindowPlacement&) = delete;
    WindowPlacement& operator=(const WindowPlacement&) = delete;

    // The model asked for `rect`, or holds it as the window's place without asking the screen:
    // the server's answers are measured against it.
    void Asked(const RECT& rect);
    // Tells the model now of every window whose place has not settled yet, so that input that
    // follows meets the windows where they are shown.
    static void SettleAll();

private:
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
    // Back from hidden or iconified: where it went meanwhile is news again.
    static gboolean OnShownAgain(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean OnSettled(gpointer self);
    void Await(guint ms);
    void StopWaiting();
    // May end with the window (and this object) destroyed by the model.
    void Settle();

    GtkWidget* window_;
    HWND hwnd_;
    PlacementRequests requests_{RECT{}};
    std::optional<RECT> shown_;
    guint settling_ = 0;
};

}  // namespace platform::gtk
