// A daily mission and today's set of them, as stored under "TodayMission": a number of wins in
// one mode today, paid once in experience when collected. The set is reset each calendar day.
#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"

struct Mission {
    int id = 0;  // the mode counted: 0 random, 1 winning deals, 2 Vegas, 3 daily challenge, 4 level
    std::string descriptions;
    int reward = 0;
    int require = 1;
    int current = 0;
    std::string type;  // the Enums::EnumMission name the row's Play button opens
    bool isFinish = false;
    bool isRerawd = false;  // collected
};
KLONDIKE_JSON_RECORD(Mission, id, descriptions, reward, require, current, type, isFinish, isRerawd)

struct TodayMission {
    std::vector<Mission> mission;

    // The day's reset: every mission back to no wins and not collected.
    void ResetMission() {
        for (Mission& m : mission) {
            m.current = 0;
            m.isFinish = false;
            m.isRerawd = false;
        }
    }
};
KLONDIKE_JSON_RECORD(TodayMission, mission)
