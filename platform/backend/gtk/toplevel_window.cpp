#include "platform/backend/gtk/toplevel_window.h"

#include <gdk/gdkx.h>

#include <algorithm>

#include "platform/backend/gtk/host_layout.h"
#include "platform/backend/gtk/legacy_window_name.h"
#include "platform/backend/gtk/picture_conversion.h"
#include "platform/backend/gtk/screen.h"
#include "platform/backend/gtk/shape.h"
#include "platform/backend/gtk/wide_text.h"
#include "platform/backend/gtk/x_window_shape.h"

namespace platform::gtk {

namespace {

// Without a window manager nobody iconifies or maximises, and nothing will be reported back.
bool WindowManagerSupports(GtkWidget* window, const char* state) {
    return gdk_x11_screen_supports_net_wm_hint(gtk_widget_get_screen(window),
                                               gdk_atom_intern_static_string(state));
}

bool WindowManagerMaximises(GtkWidget* window) {
    return WindowManagerSupports(window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           WindowManagerSupports(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

ToplevelWindow::ToplevelWindow(HWND hwnd, EventClock& clock)
    : hwnd_(hwnd),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      canvas_(gtk_drawing_area_new()),
      shown_(cairo_region_create()) {
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_decorated(window, FALSE);
    // Sizes come from the model; a fixed-size window would take its hosted views' natural size
    // instead, which for a web view is the size it last had.
    gtk_window_set_resizable(window, TRUE);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL);
    gtk_widget_set_app_paintable(window_, TRUE);
    GdkScreen* screen = gtk_widget_get_screen(window_);
    GdkVisual* visual = gdk_screen_get_rgba_visual(screen);
    gtk_widget_set_visual(window_,
                          visual != nullptr ? visual : gdk_screen_get_system_visual(screen));

    // Hosted widgets go into the same layout, above the picture.
    GtkWidget* layout = NewHostLayout();
    gtk_fixed_put(GTK_FIXED(layout), canvas_, 0, 0);
    gtk_container_add(GTK_CONTAINER(window_), layout);
    gtk_widget_show_all(layout);
    g_signal_connect(canvas_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect_after(window_, "realize", G_CALLBACK(OnRealized), this);
    g_signal_connect(window_, "draw", G_CALLBACK(OnWindowDraw), this);
    events_ = std::make_unique<WindowEvents>(window_, hwnd_, clock);
    placement_ = std::make_unique<WindowPlacement>(window_, hwnd_);
    ApplyShape();
}

ToplevelWindow::~ToplevelWindow() {
    if (resizeAgain_ != 0) {
        g_source_remove(resizeAgain_);
    }
    SetPointerGrab(false);
    placement_.reset();
    events_.reset();
    g_signal_handlers_disconnect_by_data(canvas_, this);
    gtk_widget_destroy(window_);
    if (picture_ != nullptr) {
        cairo_surface_destroy(picture_);
    }
    if (shown_ != nullptr) {
        cairo_region_destroy(shown_);
    }
    if (shape_ != nullptr) {
        cairo_region_destroy(shape_);
    }
}

void ToplevelWindow::Describe(const TopLevelDescription& description, ToplevelWindow* owner) {
    GtkWindow* window = GTK_WINDOW(window_);
    owner_ = owner;
    OwnerShown(owner != nullptr && owner->IsVisible());
    // An owned window stays above its owner and may still have its own entry (the chat window).
    SetTaskbarEntry(description.taskbarEntry);
    gtk_window_set_accept_focus(window, description.takesFocus);
    gtk_window_set_focus_on_map(window, description.takesFocus);
    SetTitle(description.title);
    SetState(description.state);
    Move(description.rect);
}

void ToplevelWindow::OwnerShown(bool shown) {
    gtk_window_set_transient_for(
        GTK_WINDOW(window_), shown && owner_ != nullptr ? GTK_WINDOW(owner_->window_) : nullptr);
}

void ToplevelWindow::OwnerGone() {
    OwnerShown(false);
    owner_ = nullptr;
}

bool ToplevelWindow::IsVisible() const {
    return gtk_widget_get_visible(window_);
}

bool ToplevelWindow::IsIconified() const {
    GdkWindow* gdkWindow = gtk_widget_get_window(window_);
    return gdkWindow != nullptr &&
           (gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

void ToplevelWindow::Show() {
    if (IsIconified()) {
        events_->ExpectIconified(false);
        gtk_window_deiconify(GTK_WINDOW(window_));
    }
    gtk_widget_show(window_);
}

void ToplevelWindow::Hide() {
    SetPointerGrab(false);
    gtk_widget_hide(window_);
}

void ToplevelWindow::Move(const RECT& rect) {
    const int width = std::max(1, static_cast<int>(rect.right - rect.left));
    const int height = std::max(1, static_cast<int>(rect.bottom - rect.top));
    placement_->Asked(RECT{rect.left, rect.top, rect.left + width, rect.top + height});
    // Asking for a maximised window's rectangle would undo the maximising (or, for a window the
    // size of its monitor, make some window managers turn it full screen).
    if (PlacedByWindowManager()) {
        return;
    }
    gtk_widget_set_size_request(window_, width, height);
    gtk_window_resize(GTK_WINDOW(window_), width, height);
    gtk_window_move(GTK_WINDOW(window_), rect.left, rect.top);
    // A window cannot be smaller than the views it hosts, and they follow the model only after
    // this: once the model is done, ask for the size again.
    size_ = SIZE{width, height};
    if (resizeAgain_ == 0) {
        resizeAgain_ = g_idle_add(ResizeAgain, this);
    }
}

gboolean ToplevelWindow::ResizeAgain(gpointer self) {
    auto* window = static_cast<ToplevelWindow*>(self);
    window->resizeAgain_ = 0;
    if (window->PlacedByWindowManager()) {
        return G_SOURCE_REMOVE;
    }
    gtk_window_resize(GTK_WINDOW(window->window_), window->size_.cx, window->size_.cy);
    return G_SOURCE_REMOVE;
}

void ToplevelWindow::Activate() {
    if (!IsVisible()) {
        return;
    }
    // Without a window manager, presenting would give the keyboard even to a popup.
    if (gtk_window_get_accept_focus(GTK_WINDOW(window_))) {
        gtk_window_present(GTK_WINDOW(window_));
    } else {
        Raise();
    }
}

void ToplevelWindow::Raise() {
    if (GdkWindow* gdkWindow = gtk_widget_get_window(window_); gdkWindow != nullptr) {
        gdk_window_raise(gdkWindow);
    }
}

void ToplevelWindow::Iconify() {
    if (!IsVisible() || IsIconified()) {
        return;
    }
    if (WindowManagerSupports(window_, "_NET_WM_STATE_HIDDEN")) {
        events_->ExpectIconified(true);
    }
    gtk_window_iconify(GTK_WINDOW(window_));
}

bool ToplevelWindow::PlacedByWindowManager() const {
    return state_ == WindowState::Maximised && WindowManagerMaximises(window_);
}

// The desktop knows the window as maximised (its own tools offer to restore it); without a
// window manager the model's rectangles alone place it.
void ToplevelWindow::SetState(WindowState state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    if (!WindowManagerMaximises(window_)) {
        return;
    }
    if (state == WindowState::Maximised) {
        gtk_window_maximize(GTK_WINDOW(window_));
    } else {
        gtk_window_unmaximize(GTK_WINDOW(window_));
    }
}

void ToplevelWindow::SetTitle(const std::wstring& title) {
    gtk_window_set_title(GTK_WINDOW(window_), Utf8FromWide(title).c_str());
    SetLegacyWindowName(GTK_WINDOW(window_));
}

void ToplevelWindow::SetIcon(const PictureView& icon) {
    GdkPixbuf* pixbuf = IconPixbuf(icon);
    gtk_window_set_icon(GTK_WINDOW(window_), pixbuf);
    if (pixbuf != nullptr) {
        g_object_unref(pixbuf);
    }
}

void ToplevelWindow::SetTaskbarEntry(bool entry) {
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), !entry);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(window_), !entry);
}

void ToplevelWindow::Present(const PictureView& picture, Transparency transparency, COLORREF key,
                             const std::vector<RECT>& holes) {
    if (picture_ != nullptr) {
        cairo_surface_destroy(picture_);
    }
    picture_ = PresentationSurface(picture, transparency, key);
    // The picture has the size the model knows the window by, which may be one the screen chose.
    gtk_widget_set_size_request(canvas_, std::max(1, picture.width), std::max(1, picture.height));
    if (shown_ != nullptr) {
        cairo_region_destroy(shown_);
    }
    shown_ = ShownRegion(picture, transparency, key, {}, SIZE{picture.width, picture.height});
    holes_ = holes;
    ApplyShape();
    gtk_widget_queue_draw(canvas_);
}

void ToplevelWindow::ApplyShape() {
    cairo_region_t* shown = shown_ != nullptr ? cairo_region_copy(shown_) : nullptr;
    for (const RECT& hole : holes_) {
        const bool painted =
            std::none_of(unpainted_.begin(), unpainted_.end(),
                         [&hole](const auto& view) { return SameRect(view.second, hole); });
        if (shown != nullptr && painted) {
            const cairo_rectangle_int_t box{hole.left, hole.top, hole.right - hole.left,
                                            hole.bottom - hole.top};
            cairo_region_union_rectangle(shown, &box);
        }
    }
    gtk_widget_input_shape_combine_region(window_, shown);
    if (ScreenIsComposited() && shown != nullptr) {
        cairo_region_destroy(shown);
        shown = nullptr;
    }
    if (shape_ != nullptr) {
        cairo_region_destroy(shape_);
    }
    shape_ = shown;
    shapeOutdated_ = true;
    // The X server shows what a new shape uncovers as the window held it before, undrawn (black),
    // until GTK draws it again: set as the window draws, the shape brings those parts drawn.
    if (gtk_widget_is_drawable(window_)) {
        gtk_widget_queue_draw(window_);
    } else {
        SetOutdatedShape();
    }
}

void ToplevelWindow::SetOutdatedShape() {
    if (shapeOutdated_ && gtk_widget_get_realized(window_)) {
        SetWindowShape(window_, shape_);
        shapeOutdated_ = false;
    }
}

void ToplevelWindow::SetUnpaintedView(const void* view, const RECT& rect) {
    unpainted_[view] = rect;
    ApplyShape();
}

void ToplevelWindow::ForgetUnpaintedView(const void* view) {
    if (unpainted_.erase(view) != 0) {
        ApplyShape();
    }
}

void ToplevelWindow::SetPointerGrab(bool grabbed) {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window_));
    if (!grabbed) {
        if (grabbed_) {
            gdk_seat_ungrab(seat);
            grabbed_ = false;
        }
        return;
    }
    GdkWindow* gdkWindow = gtk_widget_get_window(window_);
    if (grabbed_ || gdkWindow == nullptr || !gtk_widget_get_mapped(window_)) {
        return;
    }
    GdkEvent* trigger = gtk_get_current_event();
    grabbed_ = gdk_seat_grab(seat, gdkWindow, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr,
                             trigger, nullptr, nullptr) == GDK_GRAB_SUCCESS;
    if (trigger != nullptr) {
        gdk_event_free(trigger);
    }
}

// GTK writes the title to the new X window when realizing it; the legacy names follow, and the
// shape, which lives on the X window.
void ToplevelWindow::OnRealized(GtkWidget* window, gpointer self) {
    SetLegacyWindowName(GTK_WINDOW(window));
    static_cast<ToplevelWindow*>(self)->SetOutdatedShape();
}

gboolean ToplevelWindow::OnWindowDraw(GtkWidget*, cairo_t*, gpointer self) {
    static_cast<ToplevelWindow*>(self)->SetOutdatedShape();
    return FALSE;
}

gboolean ToplevelWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    cairo_surface_t* picture = static_cast<ToplevelWindow*>(self)->picture_;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (picture != nullptr) {
        cairo_set_source_surface(cr, picture, 0, 0);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    }
    cairo_paint(cr);
    return TRUE;
}

}  // namespace platform::gtk
