// The platform seam: every call a host must provide, on one page. The frame loop (App) talks to
// the platform only through this interface; nothing else in the portable engine reads wall
// time, opens a device or starts a process. SdlHost (window) and SdlHeadlessHost implement it
// in engine/sdl/; NullHost below implements every call with no platform at all and serves
// tests. A new port (a phone, a browser page) starts by copying NullHost.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {

class Audio;
class GameObject;
class NotificationCenter;
class ReviewFlow;

class IPlatformHost {
public:
    virtual ~IPlatformHost() = default;

    // --- Start-up ---
    // Called once by the App after it resets the engine state: report the screen (Screen::SetSize,
    // SetDpi, SetSafeArea) here.
    virtual void Attach() {}

    // --- Events ---
    // Next pending native event, translated; false when none is left this frame.
    virtual bool PollEvent(InputEvent& out) = 0;
    // Blocks until an event arrives or the time passes (window); returns at once when headless.
    // A time of kWaitForever waits for the next event however long it takes.
    virtual void WaitForEvents(double maxSeconds) = 0;
    static constexpr double kWaitForever = 1e30;

    // --- Time ---
    // Monotonic wall-clock seconds from any fixed origin: what the window's frame clock and the
    // loop's pacing read. The only wall time the game sees.
    virtual double MonotonicSeconds();

    // --- Drawing ---
    // Draws one frame: the roots in draw order, each active object's enabled components'
    // Render, parents before children. Only called when something changed.
    virtual void Render(const std::vector<GameObject*>& rootsInDrawOrder) = 0;
    // Writes the last drawn frame as a PNG. On failure returns false and says why.
    virtual bool Screenshot(const std::string& pngPath, std::string* error) = 0;
    // A host that puts drawing off until a picture is asked for draws the last frame now, so
    // what the drawing measures (the texts' laid-out sizes) is up to date.
    virtual void DrawPending() {}

    // --- Sound ---
    // The sound device's player; nullptr (and why) when this platform has none or it cannot
    // be opened: the game then runs silently.
    virtual std::unique_ptr<Audio> OpenAudio(std::string* reason);

    // --- The desktop around the game ---
    // Hands an already checked link (http, https, mailto) to the platform's opener without
    // waiting for it; false (and why) when it could not be handed over.
    virtual bool OpenUrl(const std::string& url, std::string* error);

    // --- Reminders and the store ---
    // The platform's local notifications, and the store's in-app review flow; nullptr where
    // there are none: the game then records the notifications in memory (RecordingNotifications)
    // and only logs a review request (LoggedReviewFlow).
    virtual std::unique_ptr<NotificationCenter> OpenNotifications();
    virtual std::unique_ptr<ReviewFlow> OpenReviewFlow();
};

// No window, no drawing, no sound, no links: a fixed 1080x1920 portrait screen at 440 dpi.
// Its clock is steady_clock plus whatever WaitForEvents was asked to wait, so a loop driven
// on it never sleeps for real yet sees the time pass.
class NullHost : public IPlatformHost {
public:
    NullHost(int width = 1080, int height = 1920) : width_(width), height_(height) {}
    void Attach() override;
    bool PollEvent(InputEvent&) override { return false; }
    void WaitForEvents(double maxSeconds) override;
    double MonotonicSeconds() override;
    void Render(const std::vector<GameObject*>&) override { ++renders_; }
    bool Screenshot(const std::string& pngPath, std::string* error) override;
    std::unique_ptr<Audio> OpenAudio(std::string* reason) override;
    bool OpenUrl(const std::string& url, std::string* error) override;
    int renders() const { return renders_; }

private:
    int width_, height_;
    int renders_ = 0;
    double waited_ = 0;
};

}  // namespace engine
