// Game time, advanced once per frame by the App loop from the injected clock. Every wait, tween
// and countdown reads this, never the wall clock, so tests step time by stepping frames.
// Before the first frame everything is zero; frame 1 ends at the first clock delta.
#pragma once

#include <cstdint>

#include "engine/EngineContext.h"

namespace engine {

struct TimeState {
    double time = 0;
    double delta = 0;
    double unscaledTime = 0;
    double unscaledDelta = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
};

class Time {
public:
    // Seconds of game time since the App started (scaled by timeScale).
    static float time() { return static_cast<float>(S().time); }
    static double timeAsDouble() { return S().time; }
    // Seconds this frame advanced game time by.
    static float deltaTime() { return static_cast<float>(S().delta); }
    // Clock time, ignoring timeScale.
    static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
    static float unscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
    // Frames run so far; the current frame's number while a frame runs.
    static int64_t frameCount() { return S().frameCount; }
    // 1 = normal speed, 0 = game time stands still (unscaled time keeps going).
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }

private:
    friend class App;
    static TimeState& S() { return EngineContext::Current().Get<TimeState>(); }
    static void BeginFrame(double clockDelta) {
        TimeState& s = S();
        s.unscaledDelta = clockDelta;
        s.unscaledTime += clockDelta;
        s.delta = clockDelta * s.timeScale;
        s.time += s.delta;
        ++s.frameCount;
    }
};

}  // namespace engine
