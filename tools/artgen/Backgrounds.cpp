#include "Backgrounds.h"
namespace artgen {
std::vector<Asset> BackgroundAssets() { return {}; }
}
