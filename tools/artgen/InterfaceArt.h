// All interface art below "UI/": controls, icons, badges, place marks, screen art and effects.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

std::vector<Asset> InterfaceAssets();

}  // namespace artgen
