#include "platform/backend/gtk/window_placement.h"

#include <algorithm>
#include <vector>

#include "platform/backend/input.h"

namespace platform::gtk {

namespace {

// A window manager answers a request within a few milliseconds; the answers to a burst of
// requests (a drag) come one after the other. Quiet for this long after a place no request asked
// for, the window has settled there; after an answer to an earlier request, or half of one (a
// move before its resize), only a busy machine keeps the rest waiting this long.
constexpr guint kSettleMs = 100;
constexpr guint kAnswerOnItsWayMs = 1000;

std::vector<WindowPlacement*>& LivePlacements() {
    static std::vector<WindowPlacement*> placements;
    return placements;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Shown to the person: a place it has while hidden or iconified is not the model's concern.
bool ShownOnScreen(GtkWidget* window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    return gtk_widget_get_mapped(window) && gdkWindow != nullptr &&
           (gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_ICONIFIED) == 0;
}

}  // namespace

WindowPlacement::WindowPlacement(GtkWidget* window, HWND hwnd) : window_(window), hwnd_(hwnd) {
    gtk_widget_add_events(window, GDK_STRUCTURE_MASK);
    g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect(window, "map-event", G_CALLBACK(OnShownAgain), this);
    g_signal_connect(window, "window-state-event", G_CALLBACK(OnShownAgain), this);
    LivePlacements().push_back(this);
}

WindowPlacement::~WindowPlacement() {
    std::erase(LivePlacements(), this);
    StopWaiting();
    g_signal_handlers_disconnect_by_data(window_, this);
}

void WindowPlacement::Asked(const RECT& rect) {
    requests_.Asked(rect);
    if (shown_ && requests_.Answered(*shown_) == PlacementRequests::Answer::Agreed) {
        StopWaiting();
        return;
    }
    Await(kAnswerOnItsWayMs);
}

void WindowPlacement::SettleAll() {
    // Settling may destroy windows, and with them entries of the list.
    for (WindowPlacement* placement : std::vector<WindowPlacement*>(LivePlacements())) {
        const auto& live = LivePlacements();
        if (std::find(live.begin(), live.end(), placement) != live.end() &&
            placement->settling_ != 0) {
            placement->StopWaiting();
            placement->Settle();
        }
    }
}

// Configure events carry the window's origin in root coordinates (GDK translates those the
// server sends relative to a window manager's frame).
gboolean WindowPlacement::OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
    auto& placement = *static_cast<WindowPlacement*>(self);
    placement.shown_ = RECT{event->x, event->y, event->x + event->width, event->y + event->height};
    switch (placement.requests_.Answered(*placement.shown_)) {
        case PlacementRequests::Answer::Agreed:
            placement.StopWaiting();
            break;
        case PlacementRequests::Answer::OnItsWay:
            placement.Await(kAnswerOnItsWayMs);
            break;
        case PlacementRequests::Answer::Elsewhere:
            placement.Await(kSettleMs);
            break;
    }
    return FALSE;
}

gboolean WindowPlacement::OnShownAgain(GtkWidget*, GdkEvent*, gpointer self) {
    auto& placement = *static_cast<WindowPlacement*>(self);
    if (placement.shown_ && !SameRect(*placement.shown_, placement.requests_.Last())) {
        placement.Await(kSettleMs);
    }
    return FALSE;
}

void WindowPlacement::Await(guint ms) {
    StopWaiting();
    settling_ = g_timeout_add(ms, OnSettled, this);
}

void WindowPlacement::StopWaiting() {
    if (settling_ != 0) {
        g_source_remove(settling_);
        settling_ = 0;
    }
}

gboolean WindowPlacement::OnSettled(gpointer self) {
    auto& placement = *static_cast<WindowPlacement*>(self);
    placement.settling_ = 0;
    placement.Settle();
    return G_SOURCE_REMOVE;
}

void WindowPlacement::Settle() {
    if (!shown_ || SameRect(*shown_, requests_.Last()) || !ShownOnScreen(window_)) {
        return;
    }
    const RECT shown = *shown_;
    requests_.Settled(shown);
    input::PlacedFromOutside(hwnd_, shown);
}

}  // namespace platform::gtk
