// Art of the daily challenge calendar beside the screens' calendar cells: the future day's
// cell, the month arrows, the big reward star and its ring of rays.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

// Everything below "UI/Daily/".
std::vector<Asset> DailyAssets();

}  // namespace artgen
