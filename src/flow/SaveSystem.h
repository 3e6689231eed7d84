// The record of the deal started last: the order of its 52 cards and its face-down cards right
// after the deal animation, stored as JSON under "SaveState". "Replay" rebuilds the deal from it.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/Json.h"

// One card of the record.
struct DataSaveProperties {
    Enums::CardType cardType = Enums::CardType::None;
    Enums::CardVariables cardValue = static_cast<Enums::CardVariables>(0);
    Enums::CardBoard cardOnBoard = Enums::CardBoard::CardHint;
    bool IsCardUnlocked = false;
};
KLONDIKE_JSON_RECORD(DataSaveProperties, cardType, cardValue, cardOnBoard, IsCardUnlocked)

struct SaveSystem {
    // Never filled; kept so the stored text has its known shape.
    int score = 0;
    float time = 0;
    int difficult = 0;
    int moves = 0;
    // The deal order, one entry per card.
    std::vector<DataSaveProperties> cardGetSave;
    // The face-down cards right after the deal (21 tableau, 24 stock), in the order turned down.
    std::vector<DataSaveProperties> cardLocked;
};
KLONDIKE_JSON_RECORD(SaveSystem, score, time, difficult, moves, cardGetSave, cardLocked)
