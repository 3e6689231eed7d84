// The desktop window host: a resizable phone-shaped SDL window (portrait 540x960 unless told
// otherwise) with an SDL_Renderer (accelerated with vsync, else software), HiDPI aware.
// The mouse is the finger (left button down/move/up become pointer events), Escape is the back
// key, F11 or Ctrl+R turns the window between portrait and landscape; resizes, focus and
// minimising become the matching events. Frames are drawn straight into the window; Screenshot
// draws the scene once more into an offscreen target and saves that.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/PlatformHost.h"
#include "engine/sdl/SdlRenderContext.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct SdlWindowOptions {
    bool landscape = false;  // 960x540 instead of 540x960
    int width = 0;           // window size in points; 0: the default for the orientation
    int height = 0;
    std::string title = "Klondike";
    bool vsync = true;
};

class SdlHost : public IPlatformHost {
public:
    // nullptr (and the reason) when there is no display or no renderer.
    static std::unique_ptr<SdlHost> Create(const SdlWindowOptions& options, std::string* error);
    ~SdlHost() override;

    void Attach() override;
    bool PollEvent(InputEvent& out) override;
    void Render(const std::vector<GameObject*>& rootsInDrawOrder) override;
    bool Screenshot(const std::string& pngPath, std::string* error) override;
    void WaitForEvents(double maxSeconds) override;
    double MonotonicSeconds() override;
    std::unique_ptr<Audio> OpenAudio(std::string* reason) override;
    bool OpenUrl(const std::string& url, std::string* error) override;
    // The desktop's notification service, the schedule kept in the data directory.
    std::unique_ptr<NotificationCenter> OpenNotifications() override;

    // Swaps the window's width and height.
    void Rotate();
    SdlRenderContext& context() { return *context_; }
    bool software() const { return software_; }

private:
    SdlHost() = default;
    void Translate(const void* sdlEvent);
    Vec2 ToPixels(int x, int y) const;
    void UpdateScreen(bool sendResize);
    void FollowRequestedOrientation();
    bool EnsureTarget(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    std::unique_ptr<SdlRenderContext> context_;
    std::deque<InputEvent> queue_;
    bool software_ = false;
    bool pollStarted_ = false;
    bool leftDown_ = false;
    bool hasFrame_ = false;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    int rotationSettleFrames_ = 0;  // a window manager applies a new size a few frames later
};

}  // namespace engine::sdl
