// An achievement and the list of them, as stored under "ArchievementData": a count (wins in one
// mode, or a mirror of the player level or of the level-map progress) through six tiers, each
// tier collected once for the same experience reward. Achievements are never reset.
#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"

struct Archievement {
    static constexpr int kTiers = 6;

    int id = 0;  // 0 random wins, 1 winning-deal wins, 2 Vegas wins, 3 the player level, 4 the map
    int iconID = 0;
    std::string descriptions;  // "{0}" receives the current tier's target
    int reward = 0;
    int require = 0;
    int progress = 0;
    int currentArchievement = 0;  // tiers collected; above 5 all are
    std::vector<int> requres;     // the six tier targets
    bool isFinish = false;
    bool isRerawd = false;

    bool AllCollected() const { return currentArchievement >= kTiers; }
    // The target shown: the current tier's, or the last one's once all are collected.
    int Target() const { return requres[currentArchievement < kTiers ? currentArchievement : kTiers - 1]; }
};
KLONDIKE_JSON_RECORD(Archievement, id, iconID, descriptions, reward, require, progress, currentArchievement,
                     requres, isFinish, isRerawd)

struct ArchievementData {
    std::vector<Archievement> achievements;
};
KLONDIKE_JSON_RECORD(ArchievementData, achievements)
