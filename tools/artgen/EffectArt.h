// Art for table effects: suit sparkles for foundation landings, the touch ripple, the experience
// digits, the hint outline and shadow of a card, and soft glows.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

// Everything below "UI/Effect/".
std::vector<Asset> EffectAssets();

}  // namespace artgen
