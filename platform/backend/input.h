// The one way into the model for input, from a real screen or from the test driver.
// Points are screen coordinates; times are the backend's monotonic milliseconds.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform::input {

enum class Button { Left, Right };

void MouseMove(POINT screen, std::int64_t timeMs);
void MouseButton(Button button, bool down, POINT screen, std::int64_t timeMs);
// Returns true when the model consumed the key, so a hosted web view must not see it.
bool Key(UINT virtualKey, bool down, std::int64_t timeMs);
// A typed character for the focused window.
void Char(wchar_t ch, std::int64_t timeMs);
// Activation and minimise/restore decided outside the model (taskbar, window manager).
void Activated(HWND hwnd, bool active);
void MinimisedFromOutside(HWND hwnd);
void RestoredFromOutside(HWND hwnd);
// The window manager put a shown top-level window at `rect` (screen coordinates), elsewhere or
// at another size than the model had asked: the window is where the screen shows it.
void PlacedFromOutside(HWND hwnd, const RECT& rect);
// The user asked to close a top-level window (window manager close, Alt+F4).
void CloseRequested(HWND hwnd);
// The display went away: the model ends every modal loop and the program ends.
void DisplayLost();

}  // namespace platform::input
