// RealClock: wall-time deltas with the stall cap.
#include "engine/Clock.h"

#include <algorithm>

namespace engine {

double RealClock::NextDelta() {
    const auto now = std::chrono::steady_clock::now();
    if (!last_) {
        last_ = now;
        return 1.0 / 60.0;
    }
    const double delta = std::chrono::duration<double>(now - *last_).count();
    last_ = now;
    return std::clamp(delta, 0.0, kMaxDelta);
}

}  // namespace engine
