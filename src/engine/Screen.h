// The screen as the host reports it (size, density, safe area, orientation) and the screen
// settings the game asks for (orientation, sleep time-out, multi-touch, target frame rate).
// Hosts write the first group; the game writes the second and hosts read it each frame.
#pragma once

#include <cstdint>

#include "engine/EngineContext.h"
#include "engine/Math.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

namespace SleepTimeout {
constexpr int kNeverSleep = -1;
constexpr int kSystemSetting = -2;
}  // namespace SleepTimeout

struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 160;
    Rect safeArea{0, 0, 1080, 1920};
    ScreenOrientation current = ScreenOrientation::Portrait;
    ScreenOrientation requested = ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    int sleepTimeout = SleepTimeout::kSystemSetting;
    bool multiTouchEnabled = false;
    int targetFrameRate = 60;
    // Grows by one whenever the size, the safe area or the orientation changes.
    unsigned changes = 0;
};

namespace detail {
// A screen setting the game reads and writes as a plain variable (Screen::targetFrameRate = 60)
// while its value lives in the engine context.
template <class T, T ScreenState::*Field>
struct ScreenSetting {
    operator T() const { return EngineContext::Current().Get<ScreenState>().*Field; }
    const ScreenSetting& operator=(T value) const {
        EngineContext::Current().Get<ScreenState>().*Field = value;
        return *this;
    }
};
}  // namespace detail

class Screen {
public:
    // Drawable size in pixels.
    static int width() { return S().width; }
    static int height() { return S().height; }
    static float dpi() { return S().dpi; }
    // The part of the screen not covered by notches or system bars; pixels, top-left origin, y down.
    static Rect safeArea() { return S().safeArea; }
    // What the screen is now: Portrait/PortraitUpsideDown or LandscapeLeft/LandscapeRight.
    // On desktop the window's shape decides.
    static ScreenOrientation orientation() { return S().current; }
    // The game's orientation setting (Portrait, a landscape one or AutoRotation); hosts read it
    // each frame and rotate the window when it asks for a fixed orientation it does not have.
    static ScreenOrientation requestedOrientation() { return S().requested; }
    static void SetOrientation(ScreenOrientation orientation);
    // Which orientations AutoRotation may pick.
    static constexpr detail::ScreenSetting<bool, &ScreenState::autorotateToPortrait> autorotateToPortrait{};
    static constexpr detail::ScreenSetting<bool, &ScreenState::autorotateToPortraitUpsideDown>
        autorotateToPortraitUpsideDown{};
    static constexpr detail::ScreenSetting<bool, &ScreenState::autorotateToLandscapeLeft>
        autorotateToLandscapeLeft{};
    static constexpr detail::ScreenSetting<bool, &ScreenState::autorotateToLandscapeRight>
        autorotateToLandscapeRight{};

    // Seconds before the screen dims, or a SleepTimeout value.
    static constexpr detail::ScreenSetting<int, &ScreenState::sleepTimeout> sleepTimeout{};
    // Off: only the first pointer reaches the event system.
    static constexpr detail::ScreenSetting<bool, &ScreenState::multiTouchEnabled> multiTouchEnabled{};
    // Frames per second the window's loop aims for (<= 0: 60).
    static constexpr detail::ScreenSetting<int, &ScreenState::targetFrameRate> targetFrameRate{};

    // Written by the host.
    static void SetSize(int width, int height);  // also resets the safe area to the whole screen
    static void SetDpi(float dpi) { S().dpi = dpi; }
    static void SetSafeArea(Rect area);
    // Hosts that know the rotation (phones) say it; otherwise SetSize derives it from the shape.
    static void SetCurrentOrientation(ScreenOrientation orientation);
    // The screen-changed notification: a count that grows with every change of size, safe area
    // or orientation. Whoever lays something out for the screen keeps the count it laid out for
    // and lays out again when it differs, whatever order the frame's callbacks run in.
    static unsigned ChangeCount() { return S().changes; }
    // Back to the defaults (a new App starts with them anyway).
    static void Reset();

private:
    static ScreenState& S() { return EngineContext::Current().Get<ScreenState>(); }
};

}  // namespace engine
