// HUD and dialog icons: white glyphs with a soft drop shadow, readable on any table background.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Asset.h"
#include "Draw.h"

namespace artgen {

// Names of the glyphs, in the order they are listed: "play", "hint", "undo", ...
const std::vector<std::string>& IconNames();
// Draws glyph `name` in a 48 x 48 box at the current transform, filled with `color`.
void DrawGlyph(cairo_t* cr, const std::string& name, Color color);

// "UI/Icon/<name>", 48 x 48 at 1x.
std::vector<Asset> IconAssets();

}  // namespace artgen
