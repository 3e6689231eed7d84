// One card as it was just before a player action changed it: where it lay (tableau pile,
// foundation, stock or waste), face up or down, its slot, and the deal's score then. The piles
// hand one of these to the undo history for every card they change; one action is one group
// (the first record opens it, the records with IsSameState join it).
#pragma once

#include "core/Enums.h"
#include "engine/Math.h"

class CardBehaviour;

struct CardRecord {
    CardBehaviour* card = nullptr;
    // In the stock or the waste rather than on the table.
    bool IsCardOnHint = false;
    Enums::CardPlayingEnums holderPlay = Enums::CardPlayingEnums::None;
    Enums::ResultManager holderResult = Enums::ResultManager::None;
    bool isCardUnlocked = false;
    // In the waste (a turned stock card).
    bool IsOnShowerCard = false;
    int score = 0;
    // The card's slot in world space.
    engine::Vec3 position;
    bool IsSameState = false;
};
