// The card back, card face and table background a new installation starts with.
#pragma once

#include <string>

#include "engine/Json.h"

struct ThemeConfig {
    int CardBackID = 0, CardFaceID = 0, ThemeID = 0;

    std::string ToString() const {
        return "Card back : " + std::to_string(CardBackID) + " Card face : " + std::to_string(CardFaceID) +
               " theme : " + std::to_string(ThemeID);
    }
};
KLONDIKE_JSON_RECORD(ThemeConfig, CardBackID, CardFaceID, ThemeID)
