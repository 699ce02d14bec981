// GDK's keys and buttons in the model's terms.
#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "platform/backend/input.h"

namespace platform::gtk {

std::optional<input::Button> ButtonOf(guint gdkButton);

// The virtual key of a key symbol, 0 when it has none. Letters map to their capitals' codes.
UINT VirtualKeyOfKeyval(guint keyval);
// The virtual key of a key event: the key's unshifted symbol decides, as a virtual key names a
// key and not the character it types.
UINT VirtualKeyOf(const GdkEventKey& event);

// The character a key symbol types with `state`, 0 when it types none. Enter, Escape, Tab and
// Backspace type their control characters; Ctrl with a letter types the letter's control
// character; other combinations with Ctrl or Alt type nothing.
wchar_t CharacterOfKeyval(guint keyval, guint state);

}  // namespace platform::gtk
