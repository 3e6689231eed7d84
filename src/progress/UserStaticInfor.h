// One statistics mode's record (0 one-card play, 1 three-card play, 2 Vegas), stored with the
// other two as a JSON array under "UserStatictic". Members are written in declaration order.
#pragma once

#include <cstdint>

#include "engine/Json.h"

struct UserStaticInfor {
    int32_t gameplay = 0;     // deals counted as played
    int32_t wintRate = 0;     // winCount * 100 / gameplay, whole percent
    int32_t fastestTime = 0;  // shortest winning time in seconds; 0: none yet
    int32_t fewestMoves = 0;  // fewest moves of a won deal; 0: none yet
    int32_t heighScore = 0;   // best score of a won deal (negative in Vegas); 0: none yet
    int32_t winCount = 0;     // deals won
    int32_t winstreak = 0;    // best run of consecutive wins

    bool operator==(const UserStaticInfor&) const = default;
};
KLONDIKE_JSON_RECORD(UserStaticInfor, gameplay, wintRate, fastestTime, fewestMoves, heighScore, winCount,
                     winstreak)
