// The full list of images artgen draws, grouped by kind, each with its resource path and 1x size.
#pragma once

#include <string>
#include <vector>

#include "Asset.h"

namespace artgen {

enum class Group { Faces, Backs, Backgrounds, Interface };

// Every asset of `group`, in a stable order.
std::vector<Asset> Catalogue(Group group);
// Every asset of every group.
std::vector<Asset> FullCatalogue();

}  // namespace artgen
