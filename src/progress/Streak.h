// The player's win/loss streak in the winning-deal mode, kept by the win-rate rule and stored as
// JSON text under "StreakData" through Contains::UserStreak. After an update at most one of the
// three counts is non-zero.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

struct Streak {
    int32_t winstreak = 0;   // consecutive winning-mode wins
    int32_t loseStreak = 0;  // consecutive winning-mode losses, 0 to 5
    int32_t drawStreak = 0;  // consecutive winning-mode draws, 0 to 5

    // Diagnostics text: "win : 2/ Draw : 0/ Lose : 0".
    std::string ToString() const {
        return "win : " + std::to_string(winstreak) + "/ Draw : " + std::to_string(drawStreak) +
               "/ Lose : " + std::to_string(loseStreak);
    }
    bool operator==(const Streak&) const = default;
};
KLONDIKE_JSON_RECORD(Streak, winstreak, loseStreak, drawStreak)
