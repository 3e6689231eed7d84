// What the end of a deal hands to the layers above the game controller: the win animation, the
// win dialog, the no-move dialog, and the statistics and win-rate records of later features.
// Each owner fills its hook in when it starts; an unset hook is skipped (the win goes straight
// to the next step, the records are not kept), so the flow runs on its own in tests.
#pragma once

#include <functional>
#include <string>

#include "core/Enums.h"

class EndOfDealHooks {
public:
    EndOfDealHooks() = delete;

    // The win animation; calls onEnd when it has played. Unset: no animation.
    static inline std::function<void(std::function<void()> onEnd)> playWinAnimation;
    // The win dialog with the deal's score, moves and clock text (it adds the time bonus).
    static inline std::function<void(int score, int moves, const std::string& time)> initGameWin;
    // The no-move dialog.
    static inline std::function<void()> initGameLoose;
    // The adaptive win-rate rule (level, outcome of a winning deal).
    static inline std::function<void(int level, Enums::Streak streak)> addWinrate;
    // A deal counted as played in the statistics (0 one-card, 1 three-card, 2 Vegas).
    static inline std::function<void(int category)> addNewDeal;

    static void Reset() {
        playWinAnimation = {};
        initGameWin = {};
        initGameLoose = {};
        addWinrate = {};
        addNewDeal = {};
    }
};
