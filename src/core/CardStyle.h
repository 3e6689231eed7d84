// A card style: its id, its 52 card records in card-number order and the image a face-down card
// of the style shows when no card back has been chosen. The deal is always built from the
// records of the style whose Id is 0; other styles serve only for their DefaultCards.
#pragma once

#include <string>
#include <vector>

#include "core/CardDataProperties.h"

class CardStyle {
public:
    int Id = 0;
    // 52 records; a record whose suit is None is an empty entry and makes no card. Card objects
    // point into this list, so it is filled once and never resized.
    std::vector<CardDataProperties> cardsData;
    // Resource path of the default back image ("Skin/CardBack/back_0").
    std::string DefaultCards;
};
