// The page's frame clock: wall time (as the desktop window's RealClock) while the browser runs
// the frames, an exact 1/60 s per frame while the JavaScript driver holds the page's loop and
// steps them itself, so a script replays exactly as under --headless.
#pragma once

#include "engine/Clock.h"

namespace app {

class WebClock : public engine::IFrameClock {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    double NextDelta() override { return fixed_ ? kFixedStep : wall_.NextDelta(); }
    void AttachHost(engine::IPlatformHost& host) override { wall_.AttachHost(host); }
    void AddChosenSleep(double seconds) override { wall_.AddChosenSleep(seconds); }

    // Fixed steps on (a script drives) or off (the browser's frames again; the first wall delta
    // after a script is capped like any stall).
    void SetFixed(bool fixed) { fixed_ = fixed; }
    bool fixed() const { return fixed_; }

private:
    engine::RealClock wall_;
    bool fixed_ = false;
};

}  // namespace app
