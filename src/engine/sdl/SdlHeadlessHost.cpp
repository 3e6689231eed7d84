// Software rendering into a memory surface; the surface is the frame that screenshots save.
#include "engine/sdl/SdlHeadlessHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"

namespace engine::sdl {

SdlHeadlessHost::SdlHeadlessHost(int width, int height, float dpi)
    : width_(width), height_(height), dpi_(dpi) {
    // The dummy driver needs no display; an explicit SDL_VIDEODRIVER in the environment still wins.
    // Drawing does not depend on the video subsystem, so a failure here is only logged.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoStarted_ = true;
        } else {
            Log::Info(std::string("Headless: no SDL video subsystem (") + SDL_GetError() +
                      "), drawing anyway");
        }
    }
    Resize(width, height);
}

SdlHeadlessHost::~SdlHeadlessHost() {
    context_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHeadlessHost::Resize(int width, int height) {
    context_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    width_ = width;
    height_ = height;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("Headless: no frame surface: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Headless: no software renderer: ") + SDL_GetError());
        return false;
    }
    context_ = std::make_unique<SdlRenderContext>(renderer_);
    context_->SetImageScale(
        RenderContext::ImageScaleFor({static_cast<float>(width), static_cast<float>(height)}));
    return true;
}

void SdlHeadlessHost::Attach() {
    Screen::SetSize(width_, height_);
    Screen::SetDpi(dpi_);
}

// Nobody looks at a headless frame until a screenshot or a pixel is asked for, so a frame that
// changed only marks the surface stale; the drawing happens on demand. Runs that never take a
// picture (most driver scripts and tests) then cost no rendering at all.
void SdlHeadlessHost::Render(const std::vector<GameObject*>&) {
    if (Screen::width() != width_ || Screen::height() != height_) Resize(Screen::width(), Screen::height());
    stale_ = true;
    ++renders_;
}

void SdlHeadlessHost::DrawIfStale() const {
    if (!stale_ || !context_) return;
    stale_ = false;
    Renderer::RenderFrame(*context_, SceneManager::RootsInDrawOrder());
    SDL_RenderPresent(renderer_);  // flushes the batched commands into the surface
    context_->Trim();
}

bool SdlHeadlessHost::Screenshot(const std::string& pngPath, std::string* error) {
    if (!surface_ || renders_ == 0) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    DrawIfStale();
    if (IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
        if (error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

uint32_t SdlHeadlessHost::PixelAt(int x, int y) const {
    if (!surface_ || renders_ == 0 || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    DrawIfStale();
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace engine::sdl
