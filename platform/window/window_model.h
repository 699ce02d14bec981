// The window model's private state: the window table, the message queue, timers, focus,
// capture and the pictures of top-level windows. Single-threaded: whoever runs the message
// loop owns it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_api.h"
#include "platform/window/window_queries.h"

namespace platform::wm {

struct WindowClass {
    std::wstring name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
};

enum class LayeredMode { None, PerPixelAlpha, Attributes };

struct Window {
    HWND handle = nullptr;
    const WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // screen coordinates for top-level windows, parent client coordinates else
    HWND parent = nullptr;       // child windows only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // bottom of the z-order first
    UINT id = 0;
    std::wstring text;
    LONG_PTR userData = 0;
    LONG_PTR dialogResult = 0;
    bool destroying = false;

    // Show state of top-level windows.
    bool minimised = false;
    bool maximised = false;
    RECT normalRect{};

    // Painting.
    cairo_region_t* update = nullptr;  // client coordinates; null when valid
    bool eraseNeeded = false;
    HRGN region = nullptr;  // window region, owned once set

    // Layered windows.
    LayeredMode layered = LayeredMode::None;
    cairo_surface_t* layeredPicture = nullptr;  // per-pixel alpha picture
    COLORREF colourKey = 0;
    DWORD layeredFlags = 0;
    BYTE constantAlpha = 255;

    // Top-level picture composed from the window and its children.
    cairo_surface_t* picture = nullptr;
    bool pictureDirty = false;
    bool shownOnScreen = false;

    // Dialog state.
    bool isDialog = false;
    DLGPROC dialogProc = nullptr;
    bool dialogEnded = false;
    INT_PTR dialogEndResult = 0;
    HFONT dialogFont = nullptr;
    SIZE dialogBaseUnits{4, 8};
    HWND savedFocus = nullptr;

    // Built-in control state.
    UINT buttonState = 0;
    HGDIOBJ image = nullptr;
    HFONT font = nullptr;
    std::shared_ptr<void> controlData;
    bool hostsWebView = false;  // keys that the model does not take go to the web view

    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT periodMs;
    std::int64_t dueMs;
    TIMERPROC proc;
};

struct MoveSizeTracking {
    HWND hwnd = nullptr;
    LRESULT hit = HTCAPTION;  // HTCAPTION moves; border codes size
    POINT startCursor{};
    RECT startRect{};
};

struct MouseLeaveTracking {
    HWND hwnd = nullptr;
};

struct Model {
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevels;  // z-order, bottom first
    std::map<std::wstring, WindowClass> classes;
    std::uintptr_t nextHandle = 0x10;

    std::deque<MSG> queue;
    std::vector<Timer> timers;
    bool quitPosted = false;
    bool displayLost = false;
    int exitCode = 0;

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    POINT cursor{-1, -1};
    bool leftDown = false;
    HWND lastHover = nullptr;
    MouseLeaveTracking leaveTracking;
    MoveSizeTracking moveSize;
    DWORD messageTime = 0;
    bool keyReachedWebView = false;

    // Double clicks.
    HWND lastClickWindow = nullptr;
    std::int64_t lastClickTime = -100000;
    POINT lastClickPoint{};
    LRESULT lastClickHit = HTNOWHERE;
};

Model& TheModel();

// A layered window given a constant alpha of 0 shows nothing and takes no input.
inline bool IsFullyTransparent(const Window& w) {
    return (w.exStyle & WS_EX_LAYERED) && (w.layeredFlags & LWA_ALPHA) && w.constantAlpha == 0;
}
Window* Find(HWND hwnd);
bool IsTopLevel(const Window& w);

// The built-in window classes; registered once.
void RegisterBuiltInClasses();
const WindowClass* FindClass(const std::wstring& name);

// Activation and z-order.
void BringToTop(HWND topLevel);
// Activation by the program also gives the window the screen's keyboard once it is on screen;
// activation the screen reports has nothing to pass back.
enum class ActivationSource { Program, Screen };
void Activate(HWND topLevel, UINT how, ActivationSource source = ActivationSource::Program);
// The screen's keyboard to the active window, now that it is on screen.
void GiveKeyboard(HWND topLevel);
void DeactivateFor(HWND topLevel, bool minimised);

// Geometry the screen decided: the window is at `rect` already, and learns it as from a move.
void TakePlaceFromScreen(HWND topLevel, const RECT& rect);

// Painting and presenting.
void InvalidateAll(HWND hwnd, bool erase);
bool HasPendingPaint();
void PaintPending();
void PresentDirty();
void ForgetPicture(Window& w);
void PresentTopLevel(Window& w);
// Its own taskbar entry: asked for, or an unowned window that is no tool window.
bool HasTaskbarEntry(const Window& w);
void ReleasePaintState(Window& w);

// Queue and timers.
bool NextTimerDue(std::int64_t now, MSG* out);
void KillTimersOf(HWND hwnd);

// The tracking sizes the window's WM_GETMINMAXINFO handling gives: from 1 x 1 to 100000 x 100000
// unless it says otherwise.
MINMAXINFO TrackingSizes(HWND hwnd);

// Mouse and keyboard.
void ProcessMouseMove(POINT screen, std::int64_t timeMs);
void ProcessMouseButton(bool left, bool down, POINT screen, std::int64_t timeMs);
LRESULT HitTest(HWND hwnd, POINT screen);
HWND ChildAt(HWND parent, POINT screen, LRESULT* hit);
void StartMoveSize(HWND hwnd, LRESULT hit);
void StopMoveSize();
void CancelMouseTracking(HWND hwnd);

bool RunPreTranslate(MSG* msg);

// The rectangles that the provider set through SetHostedRectsProvider reports.
void HostedRects(HWND topLevel, std::vector<RECT>& rects);

}  // namespace platform::wm
