// The window model's public face for the rest of the platform and the backends: what they may
// ask about windows and the little they may tell it, with the model's state kept behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"

namespace platform::wm {

// Top-level windows in z-order, bottom first.
const std::vector<HWND>& TopLevelWindows();
HWND TopLevelOf(HWND hwnd);
// The parent of a child window; null for a top-level window or an unknown handle.
HWND ParentOf(HWND hwnd);

// Windows whose WS_VISIBLE and whose parents' are set, and whose top-level is on screen.
bool IsShownOnScreen(HWND hwnd);

// When the next timer falls due, in the clock of the messages; -1 when none is set.
std::int64_t NextTimerDeadline();

// Screen position of a window's client origin (no window has a frame here).
POINT ScreenOrigin(HWND hwnd);
RECT ScreenRect(HWND hwnd);

// The window's picture changed: present its top-level window again.
void MarkPictureDirty(HWND hwnd);
// The window hosts a web view: keys the model does not take go to it.
void MarkHostsWebView(HWND hwnd);
bool HostsWebView(HWND hwnd);
// A web view hosted in a window: the model keeps its rectangle clear of see-through.
using HostedRectsProvider = std::function<void(HWND topLevel, std::vector<RECT>& rects)>;
void SetHostedRectsProvider(HostedRectsProvider provider);

// A window class the rest of the platform offers (the web browser control's), made by name
// like the built-in ones and kept when the model is reset; a second registration replaces it.
void RegisterSystemClass(const wchar_t* name, UINT style, WNDPROC proc);

}  // namespace platform::wm
