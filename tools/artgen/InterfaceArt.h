// All interface art below "UI/": controls, icons, badges, place marks and screen art.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

std::vector<Asset> InterfaceAssets();

}  // namespace artgen
