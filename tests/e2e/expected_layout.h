// Where the launcher's windows should be, worked out the way the window model works it out.
#pragma once

#include "tests/e2e/screenshot.h"

namespace e2e {

struct Point {
    int x;
    int y;
};

// The top-left corner of the background window: its dialog template's size in pixels (dialog
// units of the template's font) centred on a screen of the given size with no panels.
Point CentredBackgroundOrigin(int screenWidth, int screenHeight);

}  // namespace e2e
