// One GTK window standing for one top-level window of the model.
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/gtk/event_clock.h"
#include "platform/backend/gtk/window_events.h"
#include "platform/backend/gtk/window_placement.h"

namespace platform::gtk {

class ToplevelWindow {
public:
    ToplevelWindow(HWND hwnd, EventClock& clock);
    ~ToplevelWindow();
    ToplevelWindow(const ToplevelWindow&) = delete;
    ToplevelWindow& operator=(const ToplevelWindow&) = delete;

    // Title, owner, taskbar entry and rectangle; `owner` is the owner's window or null.
    void Describe(const TopLevelDescription& description, ToplevelWindow* owner);
    ToplevelWindow* Owner() const { return owner_; }
    // The owner was shown or hidden. A window stays above its owner only while the owner is on
    // the screen: a window manager keeps no sound account of a window transient for a withdrawn
    // one (mutter ends on an assertion once such a window gets one of its own).
    void OwnerShown(bool shown);
    void OwnerGone();
    bool IsVisible() const;
    // The container above the window's picture, where hosted widgets (web views) go.
    GtkWidget* HostLayout() const { return gtk_bin_get_child(GTK_BIN(window_)); }

    void Show();
    void Hide();
    void Move(const RECT& rect);
    // Raises the window and gives it the keyboard if it takes focus.
    void Activate();
    void Raise();
    void Iconify();
    void SetState(WindowState state);
    void SetTitle(const std::wstring& title);
    void SetIcon(const PictureView& icon);
    // Whether taskbars and pagers list it.
    void SetTaskbarEntry(bool entry);
    void Present(const PictureView& picture, Transparency transparency, COLORREF key,
                 const std::vector<RECT>& holes);
    void SetPointerGrab(bool grabbed);
    // A compositor came or went: the window shape is needed only without one.
    void ApplyShape();
    // The hosted view `view`, at `rect`, has no page painted yet: its rectangle shows only what
    // the picture shows there (what lies beneath where that is see-through), not an empty view.
    void SetUnpaintedView(const void* view, const RECT& rect);
    void ForgetUnpaintedView(const void* view);

private:
    static void OnRealized(GtkWidget* window, gpointer self);
    static gboolean OnWindowDraw(GtkWidget*, cairo_t*, gpointer self);
    void SetOutdatedShape();
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean ResizeAgain(gpointer self);
    bool IsIconified() const;
    // A maximised window whose place and size the window manager decides.
    bool PlacedByWindowManager() const;

    HWND hwnd_;
    ToplevelWindow* owner_ = nullptr;
    GtkWidget* window_;
    GtkWidget* canvas_;
    std::unique_ptr<WindowEvents> events_;
    std::unique_ptr<WindowPlacement> placement_;
    WindowState state_ = WindowState::Normal;
    cairo_surface_t* picture_ = nullptr;
    // What the picture shows, holes left out. Null: the whole window is shown. Empty until the
    // first picture arrives.
    cairo_region_t* shown_;
    std::vector<RECT> holes_;
    std::map<const void*, RECT> unpainted_;
    // What the X window shows (null: all of it), and whether it still shows an older shape.
    cairo_region_t* shape_ = nullptr;
    bool shapeOutdated_ = false;
    bool grabbed_ = false;
    SIZE size_{1, 1};
    guint resizeAgain_ = 0;
};

}  // namespace platform::gtk
