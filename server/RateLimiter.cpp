// The token buckets.
#include "server/RateLimiter.h"

#include <algorithm>
#include <chrono>

namespace klondike_server {

namespace {
constexpr size_t kSweepAbove = 100000;
}

// A burst below 1 is raised to 1, since a bucket that can never hold a whole token would refuse
// every request.
RateLimiter::RateLimiter(double perSecond, double burst, Clock clock)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), clock_(std::move(clock)) {}

bool RateLimiter::Allow(const std::string& key) {
    if (perSecond_ <= 0) return true;
    const double now = clock_();
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kSweepAbove) Sweep(now);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    // With 2 a second and a burst of 10, ten calls at once pass and the eleventh fails; half a
    // second later one token is back. Refused calls update the bucket too, keeping fractions of a
    // token.
    if (!fresh) {
        b.tokens = std::min(burst_, b.tokens + (now - b.last) * perSecond_);
        b.last = now;
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

void RateLimiter::Sweep(double now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        // Dropping a full bucket loses nothing, as the key's next request starts with a full one.
        return entry.second.tokens + (now - entry.second.last) * perSecond_ >= burst_;
    });
}

RateLimiter::Clock RateLimiter::SteadyClock() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

}  // namespace klondike_server
