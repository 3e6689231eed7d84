// The screen as the host reports it (size, density, safe area, orientation) and the screen
// settings the game asks for (orientation, sleep time-out, multi-touch, target frame rate).
// Hosts write the first group; the game writes the second and hosts read it each frame.
#pragma once

#include <cstdint>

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

class Screen {
public:
    // Drawable size in pixels.
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // The part of the screen not covered by notches or system bars; pixels, top-left origin, y down.
    static Rect safeArea() { return safeArea_; }
    // What the screen is now: Portrait/PortraitUpsideDown or LandscapeLeft/LandscapeRight.
    // On desktop the window's shape decides.
    static ScreenOrientation orientation() { return current_; }
    // The game's orientation setting (Portrait, a landscape one or AutoRotation); hosts read it
    // each frame and rotate the window when it asks for a fixed orientation it does not have.
    static ScreenOrientation requestedOrientation() { return requested_; }
    static void SetOrientation(ScreenOrientation orientation);
    // Which orientations AutoRotation may pick.
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = false;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;

    // Seconds before the screen dims, or a SleepTimeout value.
    static inline int sleepTimeout = SleepTimeout::kSystemSetting;
    // Off: only the first pointer reaches the event system.
    static inline bool multiTouchEnabled = false;
    // Frames per second the window's loop aims for (<= 0: 60).
    static inline int targetFrameRate = 60;

    // Written by the host.
    static void SetSize(int width, int height);  // also resets the safe area to the whole screen
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static void SetSafeArea(Rect area) { safeArea_ = area; }
    // Hosts that know the rotation (phones) say it; otherwise SetSize derives it from the shape.
    static void SetCurrentOrientation(ScreenOrientation orientation) { current_ = orientation; }
    static void Reset();

private:
    static inline int width_ = 1080, height_ = 1920;
    static inline float dpi_ = 160;
    static inline Rect safeArea_{0, 0, 1080, 1920};
    static inline ScreenOrientation current_ = ScreenOrientation::Portrait;
    static inline ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
};

}  // namespace engine
