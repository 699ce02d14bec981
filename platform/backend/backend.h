// The contract between the window model and a backend.
//
// Downward: the model tells the backend what to show and asks it how to wait. A backend keeps
// nothing the model reads back: rectangles, visibility, z-order, focus and capture live in the
// model. Upward: a backend feeds real (or scripted) input through platform::input, the same
// door for GTK events and for the headless test driver.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

class WebEngine;

// A 32-bit picture, premultiplied alpha, rows top-down, pixels as native-endian 0xAARRGGBB words
// (the layout of cairo's ARGB32).
struct PictureView {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row
    const std::uint8_t* pixels = nullptr;
};

enum class Transparency {
    Opaque,         // every pixel shown, every pixel takes input
    PerPixelAlpha,  // alpha decides what is seen; pixels of alpha 0 take no input
    ColourKey,      // pixels exactly of the key colour are neither shown nor take input
};

// How a top-level window stands on the screen. A window manager sizes and places a maximised
// window itself, within the work area, and marks it maximised for the desktop's own tools.
enum class WindowState { Normal, Maximised };

struct TopLevelDescription {
    HWND hwnd = nullptr;
    HWND owner = nullptr;       // shown above its owner when set
    RECT rect{};                // screen rectangle
    bool taskbarEntry = false;  // its own entry in the taskbar, owned or not
    bool takesFocus = true;     // false for popups such as tooltips, which never activate
    WindowState state = WindowState::Normal;
    std::wstring title;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Top-level windows, identified by the model's handle.
    virtual void ShowTopLevel(const TopLevelDescription& window) = 0;
    virtual void HideTopLevel(HWND hwnd) = 0;
    virtual void DestroyTopLevel(HWND hwnd) = 0;
    virtual void MoveTopLevel(HWND hwnd, const RECT& rect) = 0;
    // Above the other windows, leaving the keyboard where it is.
    virtual void RaiseTopLevel(HWND hwnd) = 0;
    // The window takes the keyboard, and comes to the top as an activated window does.
    virtual void FocusTopLevel(HWND hwnd) = 0;
    virtual void MinimiseTopLevel(HWND hwnd) = 0;
    // Told before the rectangle that goes with the new state. Where the screen places the window
    // elsewhere than the model asked, it reports the place through platform::input.
    virtual void SetWindowState(HWND hwnd, WindowState state) = 0;
    virtual void SetTitle(HWND hwnd, const std::wstring& title) = 0;
    virtual void SetIcon(HWND hwnd, const PictureView& icon) = 0;
    // The window's extended style changed whether it has its own taskbar entry.
    virtual void SetTaskbarEntry(HWND hwnd, bool entry) = 0;

    // The window's picture (its size is the window's size) and how it is see-through.
    // `holes` are rectangles, in window coordinates, where hosted web views sit: always shown
    // and taking input whatever the picture holds there.
    virtual void Present(HWND hwnd, const PictureView& picture, Transparency transparency,
                         COLORREF key, const std::vector<RECT>& holes) = 0;

    // While a window holds the capture the pointer belongs to it, wherever it goes.
    virtual void SetPointerGrab(HWND hwnd, bool grabbed) = 0;

    // Web engines hosted in a top-level window at a rectangle in its coordinates.
    virtual std::unique_ptr<WebEngine> CreateWebEngine() = 0;

    // Waits until input arrives or the monotonic clock reaches `deadlineMs` (negative: no
    // deadline). Returns at once if something is already pending.
    virtual void Wait(std::int64_t deadlineMs) = 0;
    // Monotonic milliseconds; the model's timers and message times use it.
    virtual std::int64_t NowMs() = 0;

    // Screen geometry of the primary monitor.
    virtual RECT ScreenRect() = 0;
    virtual RECT WorkArea() = 0;

    // Desktop services.
    virtual bool OpenInDefaultBrowser(const std::wstring& address) = 0;
    virtual std::wstring DesktopFolder() = 0;
    // The running program's executable file, as the system reports it (empty if it cannot).
    virtual std::wstring ExecutablePath();

    // What this backend can do.
    virtual bool HasRealWebEngine() = 0;
    virtual bool HasCompositor() = 0;
};

// The backend linked into this program.
Backend& TheBackend();

}  // namespace platform
