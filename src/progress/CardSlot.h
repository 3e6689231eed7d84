// One face set, card back or background of the themes dialog: its id, the thumbnail shown for it
// (for a back, the back itself) and the player level it needs (0: usable from the start).
#pragma once

#include <string>

struct CardSlot {
    int cardSlotID = 0;
    std::string themIcon;
    int LevelUnlock = 0;
};
