/*
 * Maps GDK mouse buttons, key symbols and key events to the model's buttons, virtual keys and
 * typed characters. VirtualKeyOf translates the hardware keycode again with only MOD2 kept, so
 * Shift cannot change which key is reported, and it falls back to the event's own symbol.
 * VirtualKeyOfKeyval tries the letter, digit, keypad and function ranges before searching
 * kNamedKeys. CharacterOfKeyval works apart from these, from the shifted symbol and the modifier
 * state.
 */
#include "platform/backend/gtk/input_translation.h"

namespace platform::gtk {

namespace {

struct NamedKey {
    guint keyval;
    UINT virtualKey;
};

// Searched front to back only after the ranges fail; several GDK symbols share one virtual key, so
// a keypad key and its main-block twin, such as KP_Left and Left, report the same code.
constexpr NamedKey kNamedKeys[] = {
    {GDK_KEY_BackSpace, VK_BACK},
    {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_KP_Tab, VK_TAB},
    {GDK_KEY_KP_Begin, 0x0C},
    {GDK_KEY_Clear, 0x0C},
    {GDK_KEY_Return, VK_RETURN},
    {GDK_KEY_KP_Enter, VK_RETURN},
    {GDK_KEY_ISO_Enter, VK_RETURN},
    {GDK_KEY_Shift_L, VK_SHIFT},
    {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL},
    {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},
    {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Pause, 0x13},
    {GDK_KEY_Caps_Lock, 0x14},
    {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_KP_Space, VK_SPACE},
    {GDK_KEY_Page_Up, 0x21},
    {GDK_KEY_KP_Page_Up, 0x21},
    {GDK_KEY_Page_Down, 0x22},
    {GDK_KEY_KP_Page_Down, 0x22},
    {GDK_KEY_End, 0x23},
    {GDK_KEY_KP_End, 0x23},
    {GDK_KEY_Home, 0x24},
    {GDK_KEY_KP_Home, 0x24},
    {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_KP_Left, VK_LEFT},
    {GDK_KEY_Up, VK_UP},
    {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_KP_Right, VK_RIGHT},
    {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_KP_Down, VK_DOWN},
    {GDK_KEY_Print, 0x2C},
    {GDK_KEY_Insert, 0x2D},
    {GDK_KEY_KP_Insert, 0x2D},
    {GDK_KEY_Delete, 0x2E},
    {GDK_KEY_KP_Delete, 0x2E},
    {GDK_KEY_Super_L, 0x5B},
    {GDK_KEY_Super_R, 0x5C},
    {GDK_KEY_Menu, 0x5D},
    {GDK_KEY_Num_Lock, 0x90},
    {GDK_KEY_Scroll_Lock, 0x91},
    {GDK_KEY_semicolon, 0xBA},
    {GDK_KEY_equal, 0xBB},
    {GDK_KEY_comma, 0xBC},
    {GDK_KEY_minus, 0xBD},
    {GDK_KEY_period, 0xBE},
    {GDK_KEY_slash, 0xBF},
    {GDK_KEY_grave, 0xC0},
    {GDK_KEY_bracketleft, 0xDB},
    {GDK_KEY_backslash, 0xDC},
    {GDK_KEY_bracketright, 0xDD},
    {GDK_KEY_apostrophe, 0xDE},
    {GDK_KEY_KP_Multiply, 0x6A},
    {GDK_KEY_KP_Add, 0x6B},
    {GDK_KEY_KP_Separator, 0x6C},
    {GDK_KEY_KP_Subtract, 0x6D},
    {GDK_KEY_KP_Decimal, 0x6E},
    {GDK_KEY_KP_Divide, 0x6F},
};

constexpr UINT kFirstFunctionKey = 0x70;  // F1
constexpr UINT kFirstNumpadDigit = 0x60;  // numpad 0

}  // namespace

// Only the primary and secondary buttons have a model button; the middle button and any other
// number give nullopt.
std::optional<input::Button> ButtonOf(guint gdkButton) {
    switch (gdkButton) {
        case GDK_BUTTON_PRIMARY:
            return input::Button::Left;
        case GDK_BUTTON_SECONDARY:
            return input::Button::Right;
        default:
            return std::nullopt;
    }
}

UINT VirtualKeyOfKeyval(guint keyval) {
    // Lowercase letters map to their capitals: GDK_KEY_c gives 'A' + 2, which is 'C'.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) {
        return 'A' + (keyval - GDK_KEY_a);
    }
    // The keyvals of capital letters and of the digit row equal their ASCII codes, which are also
    // their virtual keys, so they pass through unchanged.
    if ((keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) ||
        (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)) {
        return keyval;
    }
    // Keypad digits count up from kFirstNumpadDigit: GDK_KEY_KP_7 gives that base plus 7.
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) {
        return kFirstNumpadDigit + (keyval - GDK_KEY_KP_0);
    }
    // The function keys run in one unbroken block in both sets, so F5 gives kFirstFunctionKey + 4.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) {
        return kFirstFunctionKey + (keyval - GDK_KEY_F1);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.keyval == keyval) {
            return named.virtualKey;
        }
    }
    // Zero makes VirtualKeyOf try the event's shifted keyval next.
    return 0;
}

UINT VirtualKeyOf(const GdkEventKey& event) {
    guint unshifted = 0;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event.window));
    // Only the MOD2 bit (usually Num Lock) is kept, so keypad keys can still translate to digits
    // while Shift and the other modifiers are dropped: Shift+1 reports the 1 key.
    const auto numLockOnly = static_cast<GdkModifierType>(event.state & GDK_MOD2_MASK);
    if (!gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode, numLockOnly,
                                             event.group, &unshifted, nullptr, nullptr, nullptr)) {
        // When the keymap cannot translate the keycode, the event's own keyval is used instead.
        unshifted = event.keyval;
    }
    const UINT virtualKey = VirtualKeyOfKeyval(unshifted);
    // An unshifted symbol with no virtual key gets a second chance through the shifted keyval of
    // the event.
    return virtualKey != 0 ? virtualKey : VirtualKeyOfKeyval(event.keyval);
}

wchar_t CharacterOfKeyval(guint keyval, guint state) {
    // These four are answered before any modifier is checked, so Ctrl+Enter or Alt+Tab still types
    // the control character.
    switch (keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            return L'\r';
        case GDK_KEY_Escape:
            return 0x1B;
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_KP_Tab:
            return L'\t';
        case GDK_KEY_BackSpace:
            return 0x08;
        default:
            break;
    }
    const gunichar typed = gdk_keyval_to_unicode(keyval);
    // With Ctrl, a letter in either case becomes its control code: Ctrl+c gives 'C' & 0x1F = 3.
    // Any non-letter types nothing.
    if ((state & GDK_CONTROL_MASK) != 0) {
        const gunichar upper = g_unichar_toupper(typed);
        return upper >= 'A' && upper <= 'Z' ? static_cast<wchar_t>(upper & 0x1F) : 0;
    }
    // Alt combinations, control characters and DEL type nothing; a symbol with no character
    // converts to 0, which the below-0x20 test also drops.
    if ((state & GDK_MOD1_MASK) != 0 || typed < 0x20 || typed == 0x7F) {
        return 0;
    }
    return static_cast<wchar_t>(typed);
}

}  // namespace platform::gtk
