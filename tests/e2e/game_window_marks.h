// What the game window shows once the platform has answered: the welcome line over its title
// bar and the call button's speech bubble, both amber; on a screen of XvfbServer::kWidth.
#pragma once

#include "tests/e2e/expected_layout.h"
#include "tests/e2e/screenshot.h"
#include "tests/e2e/xvfb_server.h"

namespace e2e {

inline constexpr Box kWelcome{100, 14, 500, 39};
inline constexpr Point kCallBubble{XvfbServer::kWidth - 498 + 12, 6 + 15};

inline bool IsAmber(unsigned pixel) {
    return ((pixel >> 16) & 0xFF) > 180 && ((pixel >> 8) & 0xFF) > 130 && (pixel & 0xFF) < 110;
}

inline int AmberPixels(const Screenshot& shot, Box box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            count += IsAmber(shot.Pixel(x, y));
        }
    }
    return count;
}

inline bool WelcomeShows(const Screenshot& shot) {
    return AmberPixels(shot, kWelcome) > 20;
}

inline bool CallButtonShows(const Screenshot& shot) {
    return IsAmber(shot.Pixel(kCallBubble.x, kCallBubble.y));
}

}  // namespace e2e
