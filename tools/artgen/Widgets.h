// Interface controls: round and pill buttons, dialog panels, toggles, progress bars and tab
// markers. Stretchable pieces are drawn so that a 9-slice with the documented borders keeps their
// corners intact.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

// Everything below "UI/Control/".
std::vector<Asset> WidgetAssets();

}  // namespace artgen
