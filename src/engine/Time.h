// Game time, advanced once per frame by the App loop from the injected clock. Every wait, tween
// and countdown reads this, never the wall clock, so tests step time by stepping frames.
// Before the first frame everything is zero; frame 1 ends at the first clock delta.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time since the App started (scaled by timeScale).
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    // Seconds this frame advanced game time by.
    static float deltaTime() { return static_cast<float>(delta_); }
    // Clock time, ignoring timeScale.
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    // Frames run so far; the current frame's number while a frame runs.
    static int64_t frameCount() { return frameCount_; }
    // 1 = normal speed, 0 = game time stands still (unscaled time keeps going).
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

private:
    friend class App;
    static void Reset() {
        time_ = delta_ = unscaledTime_ = unscaledDelta_ = 0;
        frameCount_ = 0;
        timeScale_ = 1;
    }
    static void BeginFrame(double clockDelta) {
        unscaledDelta_ = clockDelta;
        unscaledTime_ += clockDelta;
        delta_ = clockDelta * timeScale_;
        time_ += delta_;
        ++frameCount_;
    }
    static inline double time_ = 0;
    static inline double delta_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double unscaledDelta_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
};

}  // namespace engine
