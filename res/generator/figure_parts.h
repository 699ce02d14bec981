// The parts of the background's figure: the wanderer and the lantern staff in its hand.
#pragma once

#include <cairo.h>

namespace artwork {

inline constexpr double kOrbX = 190;
inline constexpr double kOrbY = 82;
inline constexpr double kOrbRadius = 9;
// Where the hand grips the staff.
inline constexpr double kGripY = 292;

// The staff's centre line at height y.
double StaffX(double y);

// Cloak, mantle, robe and hood, lit amber from the orb and blue from behind.
void DrawWanderer(cairo_t* cr);
void DrawStaff(cairo_t* cr);
// The sleeve and the hand closed around the staff, drawn over it.
void DrawGripArm(cairo_t* cr);
void DrawOrb(cairo_t* cr);
void DrawEmbers(cairo_t* cr);

}  // namespace artwork
