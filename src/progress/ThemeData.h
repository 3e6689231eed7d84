// A theme pack of the themes dialog: the face set, card back and background it applies together,
// the player level it needs and its thumbnail. Pack 0 applies nothing: it opens the page where
// each of the three is chosen on its own.
#pragma once

#include <string>

struct ThemeData {
    int themPackID = 0;
    std::string themIcon;
    int cardFaceID = 0;
    int CardBackID = 0;
    int themeID = 0;
    int LevelUnlock = 0;
};
