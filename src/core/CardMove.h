// A player's card move as one value: what moved, from where to where, what it scored and which
// card it turned up. The card layer fills it in as it applies the move and raises it on the
// table's hub; the undo history, hints and the deal analytics read the same value.
#pragma once

#include <vector>

#include "core/Enums.h"

class CardBehaviour;

struct CardMove {
    enum class Kind {
        WasteToTableau,
        WasteToFoundation,
        TableauToTableau,
        TableauToFoundation,
        FoundationToTableau,
        // A card that was in no pile (a test or an undo's leftover); counted like a move.
        Other,
    };

    Kind kind = Kind::Other;
    // The card picked up and the cards that travelled on it, bottom first.
    CardBehaviour* card = nullptr;
    std::vector<CardBehaviour*> followers;
    Enums::CardPlayingEnums fromPile = Enums::CardPlayingEnums::None;
    Enums::ResultManager fromFoundation = Enums::ResultManager::None;
    bool fromWaste = false;
    Enums::CardPlayingEnums toPile = Enums::CardPlayingEnums::None;
    Enums::ResultManager toFoundation = Enums::ResultManager::None;
    // A tap (one-touch move) rather than a drag.
    bool isTap = false;
    // Whether it counted as a move, and the points it scored.
    bool counted = true;
    int score = 0;
    // The face-down card it leaves on top of its tableau pile, turned up once the move settles.
    CardBehaviour* turnedUp = nullptr;

    bool ToFoundation() const { return toFoundation != Enums::ResultManager::None; }
};
