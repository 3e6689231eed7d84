// Rewards and states: stars, the three trophies, the lock, and the achievement medals.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

// Everything below "UI/Badge/".
std::vector<Asset> BadgeAssets();

}  // namespace artgen
