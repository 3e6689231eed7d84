// One row of a loaded ranking, as the screen shows it.
#pragma once

#include <string>

struct LeaderboardEntry {
    std::string uID;
    std::string username;
    long long score = 0;
    long long time = 0;  // whole seconds
    long long moves = 0;
};
