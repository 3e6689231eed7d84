// One finished deal of a statistics mode as the statistics chart shows it: won or lost, and the
// whole seconds a win took. The last DataSystem::kRecentResults of each mode are kept under
// "RecentResults".
#pragma once

#include <cstdint>

#include "engine/Json.h"

struct RecentResult {
    bool won = false;
    int32_t time = 0;

    bool operator==(const RecentResult&) const = default;
};
KLONDIKE_JSON_RECORD(RecentResult, won, time)
