// Art for particular screens: theme-pack and choice thumbnails, level-map slots, calendar cells,
// and the logo.
#pragma once

#include <vector>

#include "Asset.h"

namespace artgen {

// A theme pack sets a face set, a card back and a background at once; pack 0 opens the custom page.
struct ThemePack {
    int id;
    int face, back, background;
};

const std::vector<ThemePack>& ThemePacks();

// Everything below "UI/Theme/", "UI/LevelMap/", "UI/Calendar/" and "UI/Logo/".
std::vector<Asset> ScreenAssets();

}  // namespace artgen
