// Marks of empty places on the table: tableau piles, foundations, and the stock's recycle marks.
// All are card-sized (120 x 168 at 1x) so they sit exactly where a card would.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

// Everything below "UI/Place/".
std::vector<Asset> PlaceAssets();

}  // namespace artgen
