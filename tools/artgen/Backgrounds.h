// Table backgrounds: felt cloths with a soft centre light and a vignette, square so the game can
// cover-crop them for portrait and landscape alike.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Asset.h"
#include "Draw.h"

namespace artgen {

constexpr double kBackgroundSize = 1920;

struct BackgroundStyle {
    int id = 0;
    std::string name;
    Color centre, edge;
    double grain = 0.035;  // strength of the felt fibres
};

const std::vector<BackgroundStyle>& BackgroundStyles();
// Fills a whole image surface of any size with background `id`.
void PaintBackground(cairo_surface_t* surface, const BackgroundStyle& style);

// "Skin/BG/BG_<n>", 1920 x 1920, one size only.
std::vector<Asset> BackgroundAssets();

}  // namespace artgen
