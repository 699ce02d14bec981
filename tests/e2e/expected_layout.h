// Where the launcher's windows should be, worked out the way the window model works it out.
#pragma once

#include "tests/e2e/screenshot.h"

namespace e2e {

struct Point {
    int x;
    int y;
};

// Places in the launcher window's client area, which lies exactly over the background window.
inline constexpr Box kLoginView{194, 118, 194 + 753, 118 + 511};
inline constexpr Box kCloseButton{930, 72, 930 + 33, 72 + 36};
inline constexpr Box kMinimiseButton{888, 72, 888 + 33, 72 + 36};

inline bool Contains(const Box& box, Point at) {
    return at.x >= box.left && at.x < box.right && at.y >= box.top && at.y < box.bottom;
}

// Whether the launcher window shows something of its own there rather than letting the
// background through.
inline bool CoveredByLauncherWindow(Point inWindow) {
    return Contains(kLoginView, inWindow) || Contains(kCloseButton, inWindow) ||
           Contains(kMinimiseButton, inWindow);
}

// A point of the call button of the game window, maximised on a screen `screenWidth` wide
// without panels; and what the chat window's title adds to the name of the person talking.
inline constexpr Point CallButtonInGame(int screenWidth) {
    return {screenWidth - 498 + 75, 6 + 14};
}
inline constexpr const char* kTalkingWithYou = "\u6B63\u5728\u548C\u60A8\u901A\u8BDD";

// The top-left corner of the background window: its dialog template's size in pixels (dialog
// units of the template's font) centred on a screen of the given size with no panels.
Point CentredBackgroundOrigin(int screenWidth, int screenHeight);

}  // namespace e2e
