#include "platform/backend/gtk/window_events.h"

#include <cmath>

#include "platform/backend/gtk/input_translation.h"
#include "platform/backend/gtk/web_keyboard.h"
#include "platform/backend/gtk/web_view_module_loader.h"
#include "platform/backend/gtk/window_placement.h"
#include "platform/backend/input.h"

namespace platform::gtk {

namespace {

POINT ScreenPoint(double xRoot, double yRoot) {
    return {static_cast<LONG>(std::floor(xRoot)), static_cast<LONG>(std::floor(yRoot))};
}

WindowEvents& Self(gpointer self) {
    return *static_cast<WindowEvents*>(self);
}

}  // namespace

WindowEvents::WindowEvents(GtkWidget* window, HWND hwnd, EventClock& clock)
    : window_(window), hwnd_(hwnd), clock_(clock) {
    gtk_widget_add_events(
        window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                    GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_KEY_PRESS_MASK |
                    GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
    g_signal_connect(window, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(window, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(window, "enter-notify-event", G_CALLBACK(OnCrossing), this);
    g_signal_connect(window, "leave-notify-event", G_CALLBACK(OnCrossing), this);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window, "key-release-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFocus), this);
    g_signal_connect(window, "focus-out-event", G_CALLBACK(OnFocus), this);
    g_signal_connect(window, "window-state-event", G_CALLBACK(OnWindowState), this);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
}

WindowEvents::~WindowEvents() {
    g_signal_handlers_disconnect_by_data(window_, this);
}

std::int64_t WindowEvents::Stamp(guint32 serverTime) {
    return clock_.Stamp(serverTime, g_get_monotonic_time() / 1000);
}

gboolean WindowEvents::OnButton(GtkWidget*, GdkEventButton* event, gpointer self) {
    // Double and triple presses come after their plain presses; the model counts clicks itself.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) {
        return TRUE;
    }
    const auto button = ButtonOf(event->button);
    if (!button) {
        return FALSE;
    }
    const bool press = event->type == GDK_BUTTON_PRESS;
    const POINT point = ScreenPoint(event->x_root, event->y_root);
    const std::int64_t time = Self(self).Stamp(event->time);
    // A press right after a window manager moved a window must meet the window where it is.
    if (press) {
        WindowPlacement::SettleAll();
    }
    input::MouseButton(*button, press, point, time);
    return TRUE;
}

gboolean WindowEvents::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    input::MouseMove(ScreenPoint(event->x_root, event->y_root), Self(self).Stamp(event->time));
    return TRUE;
}

// Entering or leaving is a move to where the pointer crossed: the model decides what is under
// it, which also tells it when the pointer has left one of its windows. Crossings to and from
// a hosted web view count too: a jump from the page straight onto a button must reach it.
gboolean WindowEvents::OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self) {
    input::MouseMove(ScreenPoint(event->x_root, event->y_root), Self(self).Stamp(event->time));
    return FALSE;
}

gboolean WindowEvents::OnKey(GtkWidget* window, GdkEventKey* event, gpointer self) {
    WebKeyboard& keyboard = TheWebKeyboard();
    if (keyboard.Holding()) {
        keyboard.Keep(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)));
        return TRUE;
    }
    // While a web view's input method composes, its keys (Escape and Enter too) are the
    // composition's: GTK hands them on to the view.
    const WebViewModule* web = OpenedWebViewModule();
    if (web != nullptr && web->composing(gtk_window_get_focus(GTK_WINDOW(window)))) {
        return FALSE;
    }
    const UINT virtualKey = VirtualKeyOf(*event);
    if (virtualKey == 0) {
        return FALSE;
    }
    const bool down = event->type == GDK_KEY_PRESS;
    const wchar_t typed = down ? CharacterOfKeyval(event->keyval, event->state) : 0;
    const std::int64_t time = Self(self).Stamp(event->time);
    // A key the model takes is its own, character included; others go on to hosted widgets.
    if (!input::Key(virtualKey, down, time)) {
        return keyboard.PassOn(window, event) ? TRUE : FALSE;
    }
    if (typed != 0) {
        input::Char(typed, time);
    }
    return TRUE;
}

gboolean WindowEvents::OnFocus(GtkWidget*, GdkEventFocus* event, gpointer self) {
    input::Activated(Self(self).hwnd_, event->in != 0);
    return FALSE;
}

gboolean WindowEvents::OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
    if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) == 0) {
        return FALSE;
    }
    WindowEvents& events = Self(self);
    const bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    const bool expected = events.expectedIconified_ == iconified;
    events.expectedIconified_.reset();
    if (expected) {
        return FALSE;
    }
    if (iconified) {
        input::MinimisedFromOutside(events.hwnd_);
    } else {
        input::RestoredFromOutside(events.hwnd_);
    }
    return FALSE;
}

// Closing is the model's decision.
gboolean WindowEvents::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    input::CloseRequested(Self(self).hwnd_);
    return TRUE;
}

}  // namespace platform::gtk
