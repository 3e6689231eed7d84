// The adaptive win rate's bookkeeping of the winning mode: a winning deal opens an entry, the
// entry is closed once by the deal's outcome (a win, or a loss when the player had gone through
// the whole stock and then left the deal), each outcome moves the adaptive target and is raised
// as winRateAdded for the statistics. Owned by the game controller; nothing here touches the table.
#pragma once

#include "core/Enums.h"

class WinRateBook {
public:
    // 1 while the win-rate result of the current winning deal is still to be recorded.
    int addwinrateState = 0;
    // The player has gone through the whole stock in this deal.
    bool isCanProcessWinRate = false, isFinish1Deal = false;

    // A new deal in the given mode (None turns into the winning mode, which the caller keeps):
    // an open entry of an abandoned deal after a pass is a loss, and a winning deal opens one.
    Enums::ModePlay SetStreak(Enums::ModePlay mode, int level);
    // Closes the open entry of a winning deal with this outcome.
    void AddWinRate(Enums::Streak streak, Enums::ModePlay mode, int level);
    // One pass through the deck is complete.
    void SetstateAddWin() { isCanProcessWinRate = true; }
};
