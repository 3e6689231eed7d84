// The bounds of the adaptive win-rate target at one player level: the highest target, the lowest
// one before it is reset, and the value it is reset to. Made by Helper::GetLevelPercent.
#pragma once

#include <string>

struct LevelCaculate {
    int maxWinrate = 0;
    int minWinrate = 0;
    int winRateToReset = 0;

    // Diagnostics text: "max :98min :50reset :90".
    std::string ToString() const {
        return "max :" + std::to_string(maxWinrate) + "min :" + std::to_string(minWinrate) +
               "reset :" + std::to_string(winRateToReset);
    }
    bool operator==(const LevelCaculate&) const = default;
};
