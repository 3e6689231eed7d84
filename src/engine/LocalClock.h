// The local date and time the game sees: one service that every date rule (the daily calendar,
// missions, the time stamps of the logs) reads through DateTime::Now(). By default it is the
// platform's local clock. Set() puts it at a given moment, from which it runs on with game time
// (so a test or a driver script that steps frames also moves the date); Pin() stops it at a
// moment. Nothing else in the game reads the wall clock for a date.
#pragma once

#include <functional>
#include <optional>

#include "engine/DateTime.h"

namespace engine {

class LocalClock {
public:
    // The moment now: the set moment plus the whole seconds of game time since it was set, the
    // pinned moment, or the platform's local time.
    static DateTime Now();

    // From now on the clock reads `now` and runs on with game time.
    static void Set(const DateTime& now);
    // The clock stands at `now` until set again; nullopt returns to the platform's clock.
    static void Pin(std::optional<DateTime> now);
    // Back to the platform's clock.
    static void Reset();
    // Whether a set or pinned moment is in force.
    static bool IsSet();

    // The platform's local time (the system clock unless a host installs its own reader); an
    // empty function restores the system clock.
    static void SetPlatformSource(std::function<DateTime()> source);
    static DateTime SystemNow();
};

}  // namespace engine
