// The local clock service: a set moment anchored to game time, or the platform's clock.
#include "engine/LocalClock.h"

#include <cmath>
#include <ctime>

#include "engine/EngineContext.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct LocalClockState {
    std::optional<DateTime> anchor;
    double anchorGameTime = 0;
    bool runs = true;  // false: pinned
    std::function<DateTime()> source;
};

LocalClockState& State() {
    return EngineContext::Current().Get<LocalClockState>();
}

}  // namespace

DateTime LocalClock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second (tm_sec 60) is folded into the minute's last second.
    return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec)
        .value_or(DateTime());
}

DateTime LocalClock::Now() {
    LocalClockState& s = State();
    if (!s.anchor) return s.source ? s.source() : SystemNow();
    if (!s.runs) return *s.anchor;
    // Whole seconds only: a date read twice in one frame is the same date.
    const double elapsed = std::floor(Time::timeAsDouble() - s.anchorGameTime);
    return s.anchor->AddSeconds(elapsed > 0 ? static_cast<int64_t>(elapsed) : 0);
}

void LocalClock::Set(const DateTime& now) {
    LocalClockState& s = State();
    s.anchor = now;
    s.anchorGameTime = Time::timeAsDouble();
    s.runs = true;
}

void LocalClock::Pin(std::optional<DateTime> now) {
    LocalClockState& s = State();
    s.anchor = now;
    s.runs = false;
}

void LocalClock::Reset() {
    Pin(std::nullopt);
}

bool LocalClock::IsSet() {
    return State().anchor.has_value();
}

void LocalClock::SetPlatformSource(std::function<DateTime()> source) {
    State().source = std::move(source);
}

}  // namespace engine
