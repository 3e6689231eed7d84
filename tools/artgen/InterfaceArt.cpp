#include "InterfaceArt.h"
namespace artgen {
std::vector<Asset> InterfaceAssets() { return {}; }
}
