// RealClock: wall-time deltas with the stall cap; chosen sleeps pass uncapped.
#include "engine/Clock.h"

#include <algorithm>
#include <chrono>

#include "engine/PlatformHost.h"

namespace engine {

double RealClock::Now() const {
    if (now_) return now_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RealClock::AttachHost(IPlatformHost& host) {
    // A source given at construction (a test's) wins over the host's.
    if (!now_) now_ = [&host] { return host.MonotonicSeconds(); };
    last_.reset();
}

void RealClock::AddChosenSleep(double seconds) {
    if (seconds > 0) slept_ += seconds;
}

double RealClock::NextDelta() {
    const double now = Now();
    const double slept = slept_;
    slept_ = 0;
    if (!last_) {
        last_ = now;
        return 1.0 / 60.0;
    }
    const double delta = now - *last_;
    last_ = now;
    return std::clamp(delta, 0.0, slept + kMaxDelta);
}

}  // namespace engine
