// Geometry of the primary monitor.
#pragma once

#include "platform/types.h"

namespace platform::gtk {

RECT PrimaryMonitorGeometry();
// The monitor without the panels and docks the desktop reserves.
RECT PrimaryMonitorWorkArea();
bool ScreenIsComposited();

}  // namespace platform::gtk
