// The skin's palette: night blue and slate, lit by amber. No entry is pure black, which
// the launcher window treats as see-through.
#pragma once

#include "res/generator/colour.h"

namespace artwork::palette {

inline constexpr Colour kInk{8, 10, 16};
inline constexpr Colour kNight{14, 18, 28};
inline constexpr Colour kDusk{22, 28, 40};
inline constexpr Colour kSlate{40, 49, 67};
inline constexpr Colour kSlateLight{66, 78, 102};
inline constexpr Colour kSteel{96, 112, 140};
inline constexpr Colour kMist{150, 164, 190};
inline constexpr Colour kPale{222, 228, 240};
inline constexpr Colour kAmber{232, 180, 56};
inline constexpr Colour kAmberDeep{168, 118, 36};
inline constexpr Colour kAmberDim{118, 86, 34};
inline constexpr Colour kAmberGlow{255, 220, 130};
inline constexpr Colour kEmberFace{92, 64, 24};
inline constexpr Colour kEmberDark{46, 33, 16};
inline constexpr Colour kBlood{168, 46, 40};
inline constexpr Colour kBloodDark{98, 24, 22};

}  // namespace artwork::palette
