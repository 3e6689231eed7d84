// The winning mode's win-rate bookkeeping: one entry opened per deal and closed once by its
// outcome, which moves the stored target (Helper::AddWinrate).
#include "flow/WinRateBook.h"

#include "core/TableEvents.h"
#include "flow/Helper.h"

Enums::ModePlay WinRateBook::SetStreak(Enums::ModePlay mode, int level) {
    if (mode == Enums::ModePlay::None) mode = Enums::ModePlay::WiningMode;
    if (mode == Enums::ModePlay::WiningMode) {
        // The previous winning deal was abandoned after a pass through the deck: a loss.
        if (isCanProcessWinRate && addwinrateState == 1) AddWinRate(Enums::Streak::lose, mode, level);
        addwinrateState = 1;
    } else {
        addwinrateState = 0;
    }
    isCanProcessWinRate = false;
    return mode;
}

void WinRateBook::AddWinRate(Enums::Streak streak, Enums::ModePlay mode, int level) {
    if (mode != Enums::ModePlay::WiningMode || addwinrateState != 1) return;
    addwinrateState = 0;
    Helper::AddWinrate(level, streak);
    TableEvents::Raise(&TableEvents::winRateAdded, level, streak);
}
