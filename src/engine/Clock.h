// Frame clocks injected into the App: the only place wall time enters the game. The window uses
// RealClock; headless runs and tests use FixedStepClock, so timed sequences are exact.
// The three clocks are kept together because each is a few lines behind the same interface.
#pragma once

#include <functional>
#include <optional>

namespace engine {

class IPlatformHost;

class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Seconds since the previous call: the delta of the frame that is starting.
    virtual double NextDelta() = 0;
    // The App hands its host over before the first frame: a wall clock reads the host's time.
    virtual void AttachHost(IPlatformHost&) {}
    // The loop slept this long on purpose (nothing was due): that time is not a stall.
    virtual void AddChosenSleep(double) {}
};

// Wall time from the host (steady_clock until a host is attached). A stall (debugger, window
// drag) never fast-forwards the game: the part of a delta not spent in a chosen sleep is capped
// at 1/15 s. A chosen sleep counts in full, so the idle loop's long waits advance game time by
// what they really lasted. The first frame gets a nominal 1/60 s.
class RealClock : public IFrameClock {
public:
    static constexpr double kMaxDelta = 1.0 / 15.0;
    RealClock() = default;
    // A clock on the given seconds source (tests use a fake one).
    explicit RealClock(std::function<double()> now) : now_(std::move(now)) {}
    double NextDelta() override;
    void AttachHost(IPlatformHost& host) override;
    void AddChosenSleep(double seconds) override;

private:
    double Now() const;
    std::function<double()> now_;
    std::optional<double> last_;
    double slept_ = 0;
};

// An exact step per frame (1/60 s unless told otherwise).
class FixedStepClock : public IFrameClock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextDelta() override { return step_; }
    double step() const { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

}  // namespace engine
