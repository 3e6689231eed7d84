// The seam between the frame loop and a platform: where events come from, where frames are
// drawn, how the loop waits. SdlHost (window) and the headless SDL host implement it in
// engine/sdl/; NullHost here needs nothing and serves tests. The two live together because
// NullHost is the interface's reference behaviour in a few lines.
#pragma once

#include <string>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {

class GameObject;

class IPlatformHost {
public:
    virtual ~IPlatformHost() = default;
    // Called once by the App after it resets the engine state: report the screen (Screen::SetSize,
    // SetDpi, SetSafeArea) here.
    virtual void Attach() {}
    // Next pending native event, translated; false when none is left this frame.
    virtual bool PollEvent(InputEvent& out) = 0;
    // Draws one frame: the roots in draw order, each active object's enabled components'
    // Render, parents before children. Only called when something changed.
    virtual void Render(const std::vector<GameObject*>& rootsInDrawOrder) = 0;
    // Writes the last drawn frame as a PNG. On failure returns false and says why.
    virtual bool Screenshot(const std::string& pngPath, std::string* error) = 0;
    // Blocks until an event arrives or the time passes (window); returns at once when headless.
    virtual void WaitForEvents(double maxSeconds) = 0;
};

// No window and no drawing: a fixed 1080x1920 portrait screen at 440 dpi.
class NullHost : public IPlatformHost {
public:
    NullHost(int width = 1080, int height = 1920) : width_(width), height_(height) {}
    void Attach() override;
    bool PollEvent(InputEvent&) override { return false; }
    void Render(const std::vector<GameObject*>&) override { ++renders_; }
    bool Screenshot(const std::string& pngPath, std::string* error) override;
    void WaitForEvents(double) override {}
    int renders() const { return renders_; }

private:
    int width_, height_;
    int renders_ = 0;
};

}  // namespace engine
