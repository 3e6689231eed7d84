// The windowless host: the same game drawn by SDL's software renderer into a memory surface
// (1080x1920 unless told otherwise), with SDL's dummy video driver, so frames and screenshots
// work with no display at all; a changed frame is drawn only when a screenshot or a pixel is
// asked for. It has no events of its own: the headless driver pushes them.
// A Resize event pushed to the App resizes the surface on the next frame.
#pragma once

#include <memory>
#include <string>

#include "engine/PlatformHost.h"
#include "engine/sdl/SdlRenderContext.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::sdl {

class SdlHeadlessHost : public IPlatformHost {
public:
    explicit SdlHeadlessHost(int width = 1080, int height = 1920, float dpi = 440);
    ~SdlHeadlessHost() override;
    SdlHeadlessHost(const SdlHeadlessHost&) = delete;
    SdlHeadlessHost& operator=(const SdlHeadlessHost&) = delete;

    void Attach() override;
    bool PollEvent(InputEvent&) override { return false; }
    void Render(const std::vector<GameObject*>& rootsInDrawOrder) override;
    bool Screenshot(const std::string& pngPath, std::string* error) override;
    void DrawPending() override { DrawIfStale(); }
    void WaitForEvents(double) override {}

    // False when SDL could not give a software renderer (then frames are skipped).
    bool ready() const { return renderer_ != nullptr; }
    int renders() const { return renders_; }
    // The current frame's pixel at (x, y) as 0xAARRGGBB; 0 outside or before the first frame.
    uint32_t PixelAt(int x, int y) const;
    SdlRenderContext* context() { return context_.get(); }

private:
    bool Resize(int width, int height);
    // Draws the scene as it stands now when a frame changed since the last drawing.
    void DrawIfStale() const;

    int width_, height_;
    float dpi_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderContext> context_;
    mutable bool stale_ = false;
    bool videoStarted_ = false;
    int renders_ = 0;
};

}  // namespace engine::sdl
