// Frame clocks injected into the App: the only place wall time enters the game. The window uses
// RealClock; headless runs and tests use FixedStepClock, so timed sequences are exact.
// The three clocks are kept together because each is a few lines behind the same interface.
#pragma once

#include <chrono>
#include <optional>

namespace engine {

class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Seconds since the previous call: the delta of the frame that is starting.
    virtual double NextDelta() = 0;
};

// Wall time from steady_clock. A stall (debugger, window drag) never fast-forwards the game:
// deltas are capped at 1/15 s. The first frame gets a nominal 1/60 s.
class RealClock : public IFrameClock {
public:
    static constexpr double kMaxDelta = 1.0 / 15.0;
    double NextDelta() override;

private:
    std::optional<std::chrono::steady_clock::time_point> last_;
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
