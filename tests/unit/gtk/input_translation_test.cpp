// GDK keys and buttons in the model's terms.
#include <gtest/gtest.h>

#include "platform/backend/gtk/input_translation.h"

namespace platform::gtk {
namespace {

TEST(VirtualKeyOfKeyval, NamesTheKey) {
    const struct {
        guint keyval;
        UINT virtualKey;
    } cases[] = {
        {GDK_KEY_Return, 0x0D},
        {GDK_KEY_KP_Enter, 0x0D},
        {GDK_KEY_Escape, 0x1B},
        {GDK_KEY_Tab, 0x09},
        {GDK_KEY_ISO_Left_Tab, 0x09},
        {GDK_KEY_BackSpace, 0x08},
        {GDK_KEY_space, 0x20},
        {GDK_KEY_Left, 0x25},
        {GDK_KEY_Up, 0x26},
        {GDK_KEY_Right, 0x27},
        {GDK_KEY_Down, 0x28},
        {GDK_KEY_KP_Left, 0x25},
        {GDK_KEY_Home, 0x24},
        {GDK_KEY_End, 0x23},
        {GDK_KEY_Page_Up, 0x21},
        {GDK_KEY_Page_Down, 0x22},
        {GDK_KEY_Insert, 0x2D},
        {GDK_KEY_Delete, 0x2E},
        {GDK_KEY_F1, 0x70},
        {GDK_KEY_F4, 0x73},
        {GDK_KEY_F12, 0x7B},
        {GDK_KEY_F24, 0x87},
        {GDK_KEY_a, 0x41},
        {GDK_KEY_z, 0x5A},
        {GDK_KEY_A, 0x41},
        {GDK_KEY_Z, 0x5A},
        {GDK_KEY_0, 0x30},
        {GDK_KEY_9, 0x39},
        {GDK_KEY_KP_0, 0x60},
        {GDK_KEY_KP_9, 0x69},
        {GDK_KEY_KP_Add, 0x6B},
        {GDK_KEY_Shift_L, 0x10},
        {GDK_KEY_Control_R, 0x11},
        {GDK_KEY_Alt_L, 0x12},
        {GDK_KEY_comma, 0xBC},
        {GDK_KEY_bracketright, 0xDD},
        {GDK_KEY_dead_acute, 0},
        {GDK_KEY_exclam, 0},
        {0x1004E2D, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyOfKeyval(c.keyval), c.virtualKey) << gdk_keyval_name(c.keyval);
    }
}

TEST(CharacterOfKeyval, TypesWhatAPersonExpects) {
    const struct {
        guint keyval;
        guint state;
        wchar_t typed;
    } cases[] = {
        {GDK_KEY_a, 0, L'a'},
        {GDK_KEY_A, GDK_SHIFT_MASK, L'A'},
        {GDK_KEY_exclam, GDK_SHIFT_MASK, L'!'},
        {GDK_KEY_space, 0, L' '},
        {0x1004E2D, 0, L'\u4E2D'},
        {GDK_KEY_KP_5, GDK_MOD2_MASK, L'5'},
        {GDK_KEY_Return, 0, L'\r'},
        {GDK_KEY_KP_Enter, 0, L'\r'},
        {GDK_KEY_Escape, 0, 0x1B},
        {GDK_KEY_Tab, 0, L'\t'},
        {GDK_KEY_BackSpace, 0, 0x08},
        {GDK_KEY_a, GDK_CONTROL_MASK, 0x01},
        {GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK, 0x1A},
        {GDK_KEY_1, GDK_CONTROL_MASK, 0},
        {GDK_KEY_a, GDK_MOD1_MASK, 0},
        {GDK_KEY_Delete, 0, 0},
        {GDK_KEY_Left, 0, 0},
        {GDK_KEY_F5, 0, 0},
        {GDK_KEY_Shift_L, GDK_SHIFT_MASK, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterOfKeyval(c.keyval, c.state), c.typed)
            << gdk_keyval_name(c.keyval) << " state " << c.state;
    }
}

TEST(ButtonOf, LeftAndRightOnly) {
    EXPECT_EQ(ButtonOf(GDK_BUTTON_PRIMARY), input::Button::Left);
    EXPECT_EQ(ButtonOf(GDK_BUTTON_SECONDARY), input::Button::Right);
    EXPECT_FALSE(ButtonOf(GDK_BUTTON_MIDDLE).has_value());
    EXPECT_FALSE(ButtonOf(8).has_value());
}

}  // namespace
}  // namespace platform::gtk
