/*
 * Implements the backend contract on GTK by keeping one ToplevelWindow per model handle in
 * windows_ and forwarding each call to it. Calls that may bring a window into being (show, move,
 * title, icon, present, hosting a web view) go through WindowOf. Calls that only act on a known
 * window use ExistingWindowOf and otherwise do nothing. The contract's window and screen calls
 * test display::IsLost first, so after the X connection breaks none reaches the display. Wait then
 * reports the loss once and afterwards only sleeps until the model's deadlines.
 */
#include "platform/backend/gtk/gtk_backend.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend/gtk/desktop_services.h"
#include "platform/backend/gtk/display_connection.h"
#include "platform/backend/gtk/main_context_wait.h"
#include "platform/backend/gtk/module_web_engine.h"
#include "platform/backend/gtk/screen.h"
#include "platform/backend/input.h"

namespace platform::gtk {

// gdk_screen_get_default needs an open display, so OpenOrExit runs first; a program without a
// display ends inside it.
GtkBackend::GtkBackend() {
    display::OpenOrExit();
    g_signal_connect(gdk_screen_get_default(), "composited-changed",
                     G_CALLBACK(OnCompositedChanged), this);
}

ToplevelWindow* GtkBackend::WindowOf(HWND hwnd) {
    if (display::IsLost()) {
        return nullptr;
    }
    // operator[] inserts an empty pointer for a new handle, which the next lines fill, so a window
    // exists once asked for.
    auto& window = windows_[hwnd];
    if (!window) {
        window = std::make_unique<ToplevelWindow>(hwnd, clock_);
    }
    return window.get();
}

ToplevelWindow* GtkBackend::ExistingWindowOf(HWND hwnd) {
    if (display::IsLost()) {
        return nullptr;
    }
    const auto found = windows_.find(hwnd);
    return found != windows_.end() ? found->second.get() : nullptr;
}

void GtkBackend::ShowTopLevel(const TopLevelDescription& description) {
    ToplevelWindow* window = WindowOf(description.hwnd);
    if (window == nullptr) {
        return;
    }
    // The owner is made on demand, so a window can be shown before its owner has been.
    ToplevelWindow* owner = description.owner != nullptr ? WindowOf(description.owner) : nullptr;
    window->Describe(description, owner);
    window->Show();
    TellOwnedWindows(window, true);
}

void GtkBackend::HideTopLevel(HWND hwnd) {
    if (ToplevelWindow* window = ExistingWindowOf(hwnd)) {
        TellOwnedWindows(window, false);
        window->Hide();
    }
}

// Scans every window, so the cost grows with the number of windows.
void GtkBackend::TellOwnedWindows(ToplevelWindow* owner, bool shown) {
    for (const auto& [hwnd, window] : windows_) {
        if (window->Owner() == owner) {
            window->OwnerShown(shown);
        }
    }
}

void GtkBackend::DestroyTopLevel(HWND hwnd) {
    if (display::IsLost()) {
        return;
    }
    const auto found = windows_.find(hwnd);
    if (found == windows_.end()) {
        return;
    }
    // Owned windows are told while the owner object still exists, because they match it by
    // pointer; erase then destroys it.
    for (const auto& [other, window] : windows_) {
        if (window->Owner() == found->second.get()) {
            window->OwnerGone();
        }
    }
    windows_.erase(found);
}

void GtkBackend::MoveTopLevel(HWND hwnd, const RECT& rect) {
    // Unlike Raise or Focus, a move of an unknown handle creates its window.
    if (ToplevelWindow* window = WindowOf(hwnd)) {
        window->Move(rect);
    }
}

void GtkBackend::RaiseTopLevel(HWND hwnd) {
    if (ToplevelWindow* window = ExistingWindowOf(hwnd)) {
        window->Raise();
    }
}

void GtkBackend::FocusTopLevel(HWND hwnd) {
    if (ToplevelWindow* window = ExistingWindowOf(hwnd)) {
        window->Activate();
    }
}

void GtkBackend::MinimiseTopLevel(HWND hwnd) {
    if (ToplevelWindow* window = ExistingWindowOf(hwnd)) {
        window->Iconify();
    }
}

void GtkBackend::SetWindowState(HWND hwnd, WindowState state) {
    if (ToplevelWindow* window = ExistingWindowOf(hwnd)) {
        window->SetState(state);
    }
}

void GtkBackend::SetTitle(HWND hwnd, const std::wstring& title) {
    if (ToplevelWindow* window = WindowOf(hwnd)) {
        window->SetTitle(title);
    }
}

void GtkBackend::SetIcon(HWND hwnd, const PictureView& icon) {
    if (ToplevelWindow* window = WindowOf(hwnd)) {
        window->SetIcon(icon);
    }
}

void GtkBackend::SetTaskbarEntry(HWND hwnd, bool entry) {
    if (ToplevelWindow* window = ExistingWindowOf(hwnd)) {
        window->SetTaskbarEntry(entry);
    }
}

void GtkBackend::Present(HWND hwnd, const PictureView& picture, Transparency transparency,
                         COLORREF key, const std::vector<RECT>& holes) {
    if (ToplevelWindow* window = WindowOf(hwnd)) {
        window->Present(picture, transparency, key, holes);
    }
}

void GtkBackend::SetPointerGrab(HWND hwnd, bool grabbed) {
    if (ToplevelWindow* window = ExistingWindowOf(hwnd)) {
        window->SetPointerGrab(grabbed);
    }
}

// The first callback hands a top-level's host widget to an engine. The second records where an
// engine's view sits unpainted. With a rect, every other window forgets the engine and topLevel
// records it, so moving a view from A to B clears A. With a null rect, every window forgets it.
std::unique_ptr<WebEngine> GtkBackend::CreateWebEngine() {
    return std::make_unique<ModuleWebEngine>(
        [this](HWND topLevel) -> GtkWidget* {
            ToplevelWindow* window = WindowOf(topLevel);
            return window != nullptr ? window->HostLayout() : nullptr;
        },
        [this](const void* engine, HWND topLevel, const RECT* rect) {
            if (display::IsLost()) {
                return;
            }
            for (const auto& [hwnd, window] : windows_) {
                if (rect == nullptr || hwnd != topLevel) {
                    window->ForgetUnpaintedView(engine);
                }
            }
            if (ToplevelWindow* window =
                    rect != nullptr && topLevel != nullptr ? WindowOf(topLevel) : nullptr) {
                window->SetUnpaintedView(engine, *rect);
            }
        });
}

// Before the loss this is the normal wait; after it there are three cases below.
void GtkBackend::Wait(std::int64_t deadlineMs) {
    if (!display::IsLost()) {
        WaitInMainContext(deadlineMs, NowMs());
        return;
    }
    // The first wait after the loss returns at once with input::DisplayLost so the model can end
    // its loops.
    if (display::TakeLossNotice()) {
        input::DisplayLost();
        return;
    }
    // The model was told and still waits: with no display nothing can wake it but its timers.
    if (deadlineMs < 0) {
        std::fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
    // For a deadline of 1500 at now 1200, this sleeps 300 ms (300000 µs). A past deadline returns
    // at once.
    const std::int64_t remaining = deadlineMs - NowMs();
    if (remaining > 0) {
        g_usleep(static_cast<gulong>(remaining) * 1000);
    }
}

std::int64_t GtkBackend::NowMs() {
    // The GLib monotonic clock counts microseconds; dividing by 1000 gives the contract's
    // milliseconds.
    return g_get_monotonic_time() / 1000;
}

RECT GtkBackend::ScreenRect() {
    // After the loss both geometry calls answer an empty rectangle.
    return display::IsLost() ? RECT{} : PrimaryMonitorGeometry();
}

RECT GtkBackend::WorkArea() {
    return display::IsLost() ? RECT{} : PrimaryMonitorWorkArea();
}

bool GtkBackend::OpenInDefaultBrowser(const std::wstring& address) {
    return OpenWebAddress(address);
}

std::wstring GtkBackend::DesktopFolder() {
    return UserDesktopFolder();
}

bool GtkBackend::HasRealWebEngine() {
    return true;
}

bool GtkBackend::HasCompositor() {
    return !display::IsLost() && ScreenIsComposited();
}

// Each known window reapplies its shape when the screen gains or loses a compositor.
void GtkBackend::OnCompositedChanged(GdkScreen*, gpointer self) {
    for (const auto& [hwnd, window] : static_cast<GtkBackend*>(self)->windows_) {
        window->ApplyShape();
    }
}

}  // namespace platform::gtk
