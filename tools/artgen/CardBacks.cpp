#include "CardBacks.h"
namespace artgen {
std::vector<Asset> BackAssets() { return {}; }
}
