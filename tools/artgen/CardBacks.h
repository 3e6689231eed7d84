// stub
#pragma once
#include <vector>
#include "Asset.h"
namespace artgen {
std::vector<Asset> BackAssets();
}
