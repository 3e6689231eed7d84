// Card backs: the patterned face-down images, one per card-back choice, and the default back that
// each face set shows before a back is chosen.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Asset.h"

namespace artgen {

struct BackStyle {
    int id = 0;
    std::string name;
};

const std::vector<BackStyle>& BackStyles();
void DrawBack(cairo_t* cr, int id);
// The back a face set starts with.
int DefaultBackOf(int faceSet);

// "Skin/CardBack/back_<n>" for every back and "Skin/theme_<n>/default_back" for every face set,
// all 120 x 168 at 1x.
std::vector<Asset> BackAssets();

}  // namespace artgen
