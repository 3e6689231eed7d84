// The application icon the desktop shows in its menus: an ace of spades fanned over a card back
// on a felt tile, written at the hicolor theme's sizes.
#pragma once

#include <string>
#include <vector>

namespace artgen {

// The square sizes, in pixels, of the hicolor theme's application icons.
const std::vector<int>& AppIconSizes();

// Writes DIR/hicolor/<N>x<N>/apps/<name>.png for every size. Returns false and fills `error` on
// the first failure.
bool WriteAppIcons(const std::string& dir, const std::string& name, std::string& error);

}  // namespace artgen
