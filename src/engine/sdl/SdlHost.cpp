// The SDL window, its renderer and the translation of SDL events into engine events.
#include "engine/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/App.h"
#include "engine/DataPaths.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#ifndef __EMSCRIPTEN__
#include "engine/sdl/DesktopNotifications.h"
#endif
#include "engine/sdl/DesktopOpener.h"
#include "engine/sdl/SdlAudio.h"

namespace engine::sdl {
namespace {
// Opens the window and its renderer, feeds the game with input and draws its frames. SDL events
// pass through Translate, which appends zero or more engine events to queue_; PollEvent hands
// these out one at a time and, once per drain of the queue, checks whether the window should turn
// to the requested orientation. UpdateScreen records the output size in pixels, which ToPixels
// needs to scale mouse positions, so Attach has to come before pointer input is meaningful. Render
// and Screenshot share one render context, the first drawing to the window and the second to an
// offscreen texture.
constexpr int kPortraitWidth = 540;
constexpr int kPortraitHeight = 960;
constexpr int kMinWindowSide = 240;
}  // namespace

std::unique_ptr<SdlHost> SdlHost::Create(const SdlWindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<SdlHost>();
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("no display could be opened (") + SDL_GetError() +
                    "); run with a display, or use --headless");
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    // Each side falls back on its own: a width of 800 with no height gives 800x960 in portrait and
    // 800x540 in landscape.
    int w = options.width > 0 ? options.width : (options.landscape ? kPortraitHeight : kPortraitWidth);
    int h = options.height > 0 ? options.height : (options.landscape ? kPortraitWidth : kPortraitHeight);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The mouse is the finger; touch screens on desktop come through SDL's mouse emulation.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                     h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(std::string("the window could not be created (") + SDL_GetError() + "); use --headless");
    }
    SDL_SetWindowMinimumSize(host->window_, kMinWindowSide, kMinWindowSide);
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, flags);
    if (!host->renderer_) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        host->renderer_ =
            SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        host->software_ = true;
    }
    if (!host->renderer_) {
        // The message is built before the clean-up, because the calls below may replace SDL's
        // error text.
        std::string why = std::string("no renderer for the window (") + SDL_GetError() + "); use --headless";
        SDL_DestroyWindow(host->window_);
        // With window_ null, the destructor that runs when host goes out of scope neither destroys
        // the window again nor shuts the subsystems down a second time.
        host->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    host->context_ = std::make_unique<SdlRenderContext>(host->renderer_);
    return host;
}

// Teardown runs from dependents to owners: the context uses the renderer, the target texture
// belongs to the renderer, and the renderer draws into the window. The subsystems are quit only
// when a window exists, since Create has already quit them on its own failure paths.
SdlHost::~SdlHost() {
    context_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlHost::Attach() {
    UpdateScreen(false);
}

// Brings the DPI, the stored pixel size and the image scale in line with the window. With
// sendResize false the size goes to Screen directly; with true it is only queued as an event, and
// only when it differs from the size stored last.
void SdlHost::UpdateScreen(bool sendResize) {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // Output pixels per window point: a 540-point window with a 1080-pixel output gives 2, so a
    // display of 96 DPI is reported as 192. A zero width falls back to 1, and an unknown display
    // DPI to 96.
    float ratio = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    float dpi =
        (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) ? ddpi : 96;
    Screen::SetDpi(dpi * ratio);
    bool changed = pw != pixelWidth_ || ph != pixelHeight_;
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    float scale = RenderContext::ImageScaleFor({static_cast<float>(pw), static_cast<float>(ph)});
    // Reloading every image is costly, so a resize that leaves the scale as it was skips it.
    if (scale != context_->imageScale()) {
        context_->SetImageScale(scale);
        context_->ReloadImages();
    }
    if (!sendResize) {
        Screen::SetSize(pw, ph);
    } else if (changed) {
        queue_.push_back(InputEvent::ResizeEvent(pw, ph));
    }
}

// SDL reports the mouse in window points while the engine works in output pixels. With a 540x960
// window and a 1080x1920 output, (100, 200) becomes (200, 400). The pixel size is the one
// UpdateScreen stored; before its first run it is 0 and every position maps to (0, 0).
Vec2 SdlHost::ToPixels(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(wh) : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Only asks for the new size. The counter holds FollowRequestedOrientation back for up to 30
// checks, or until SDL reports a size change, which sets it to 0.
void SdlHost::Rotate() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_SetWindowSize(window_, h, w);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    rotationSettleFrames_ = 30;
}

void SdlHost::FollowRequestedOrientation() {
#ifdef __EMSCRIPTEN__
    // In a browser the page's viewport is the window: the phone turns it, not the game.
    return;
#endif
    // Until the last turn shows in the window's size, the old shape must not turn it back.
    if (rotationSettleFrames_ > 0) {
        // Counts drains of the event queue, since PollEvent calls this once per drain and not once
        // per event.
        --rotationSettleFrames_;
        return;
    }
    ScreenOrientation wanted = Screen::requestedOrientation();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    bool portraitWanted =
        wanted == ScreenOrientation::Portrait || wanted == ScreenOrientation::PortraitUpsideDown;
    bool landscapeWanted =
        wanted == ScreenOrientation::LandscapeLeft || wanted == ScreenOrientation::LandscapeRight;
    // A square window satisfies neither test and stays as it is, as does any window when the
    // requested orientation is neither a portrait nor a landscape one.
    if ((portraitWanted && w > h) || (landscapeWanted && h > w)) Rotate();
}

// One SDL event may yield no engine event or several, so the loop reads on until the queue has
// something, and leftovers are returned by later calls before SDL is asked again. Returning false
// ends the drain and re-arms the orientation check; a caller that stops earlier does not get a new
// check.
bool SdlHost::PollEvent(InputEvent& out) {
    if (!pollStarted_) {
        pollStarted_ = true;
        FollowRequestedOrientation();
    }
    SDL_Event e;
    while (queue_.empty() && SDL_PollEvent(&e)) Translate(&e);
    if (queue_.empty()) {
        pollStarted_ = false;
        return false;
    }
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

// The untyped pointer keeps SDL_Event out of the header; it must point to a filled SDL_Event,
// which is only read during the call.
void SdlHost::Translate(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT:
            queue_.push_back(InputEvent::Of(InputEventType::Quit));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                leftDown_ = true;
                queue_.push_back(
                    InputEvent::Pointer(InputEventType::PointerDown, ToPixels(e.button.x, e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            // Hovering changes nothing on a phone; only a held button moves the finger.
            if (leftDown_) {
                queue_.push_back(
                    InputEvent::Pointer(InputEventType::PointerMove, ToPixels(e.motion.x, e.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so the engine gets no PointerUp
            // without its PointerDown.
            if (e.button.button == SDL_BUTTON_LEFT && leftDown_) {
                leftDown_ = false;
                queue_.push_back(
                    InputEvent::Pointer(InputEventType::PointerUp, ToPixels(e.button.x, e.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // Hover moves are not sent, so the pointer's place is reported first: scroll views
            // scroll only under the pointer.
            if (!leftDown_)
                queue_.push_back(InputEvent::Pointer(InputEventType::PointerMove, ToPixels(mx, my)));
            InputEvent scroll = InputEvent::Pointer(InputEventType::Scroll, ToPixels(mx, my));
            // With a flipped ("natural") wheel SDL reports negated amounts; multiplying by -1
            // restores the usual sign, so -1.5 becomes 1.5.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            scroll.scroll = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            queue_.push_back(scroll);
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
            bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            // Without the repeat test, holding the key down would keep turning the window. The
            // break consumes this press, so it is not also sent as a key event.
            if (!e.key.repeat && (key == SDLK_F11 || (ctrl && key == SDLK_r))) {
                Rotate();
                break;
            }
            // Back is queued ahead of the key event for the same press, and only once however long
            // Escape is held; the key-down events do repeat.
            if (key == SDLK_ESCAPE && !e.key.repeat) queue_.push_back(InputEvent::Of(InputEventType::Back));
            queue_.push_back(InputEvent::KeyEvent(static_cast<int>(key), true));
            break;
        }
        case SDL_KEYUP:
            queue_.push_back(InputEvent::KeyEvent(static_cast<int>(e.key.keysym.sym), false));
            break;
        case SDL_TEXTINPUT: {
            InputEvent text = InputEvent::Of(InputEventType::TextInput);
            text.text = e.text.text;
            queue_.push_back(text);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The requested turn, or a resize by the user, has arrived, so the orientation
                    // check may act again at the next drain.
                    rotationSettleFrames_ = 0;
                    UpdateScreen(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    queue_.push_back(InputEvent::Of(InputEventType::FocusChanged, true));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    queue_.push_back(InputEvent::Of(InputEventType::FocusChanged, false));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    queue_.push_back(InputEvent::Of(InputEventType::PauseChanged, true));
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    queue_.push_back(InputEvent::Of(InputEventType::PauseChanged, false));
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The system may have lost what the window showed, and no scene change would
                    // otherwise cause a new frame.
                    App::RequestRedraw();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Keeps one offscreen texture and replaces it only when the size changes. After a failed creation
// target_ is null, so the next call tries again even at the same size.
bool SdlHost::EnsureTarget(int width, int height) {
    if (target_ && width == targetWidth_ && height == targetHeight_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    targetWidth_ = width;
    targetHeight_ = height;
    return target_ != nullptr;
}

// Frames go straight to the window: an offscreen frame copied over would cost one more
// whole-window fill per frame (the renderer's cached layer is already such a copy).
void SdlHost::Render(const std::vector<GameObject*>& rootsInDrawOrder) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // An output without area has nothing to draw into; returning here also leaves hasFrame_ alone,
    // so Screenshot still refuses if no frame was ever shown.
    if (w <= 0 || h <= 0) return;
    Renderer::RenderFrame(*context_, rootsInDrawOrder);
    SDL_RenderPresent(renderer_);
    context_->Trim();
    hasFrame_ = true;
}

// The window's back buffer cannot be read back once shown, so the scene (unchanged since the
// last frame unless the caller changed it between frames) is drawn once more into an offscreen
// target and read from there.
bool SdlHost::Screenshot(const std::string& pngPath, std::string* error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!hasFrame_ || w <= 0 || h <= 0) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    if (!EnsureTarget(w, h)) {
        if (error) *error = std::string("no offscreen frame to read: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderTarget(renderer_, target_);
    Renderer::RenderFrame(*context_, SceneManager::RootsInDrawOrder());
    // The pixels are read while the offscreen texture is still the target. The window is made the
    // target again before any early return, or the next Render would draw into the texture.
    SDL_Surface* surface = context_->ReadPixels();
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!surface) {
        if (error) *error = std::string("the frame could not be read: ") + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!ok && error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

// Returns at once while translated events are still queued, as SDL knows nothing of them and would
// sleep on. The null event pointers leave the waking event in SDL's queue for PollEvent to fetch.
void SdlHost::WaitForEvents(double maxSeconds) {
    if (!queue_.empty()) return;
    // Rounded up: waking a millisecond early would only mean another short sleep.
    constexpr double kMaxMs = 24.0 * 3600.0 * 1000.0;
    // Waits of a day or more become unlimited ones, which also keeps the milliseconds below within
    // an int: at most 86,400,000.
    if (maxSeconds >= kWaitForever || maxSeconds * 1000.0 >= kMaxMs) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // 0.0101 seconds is 10.1 ms and becomes 11; zero or a negative time does not wait at all.
    const int ms = static_cast<int>(std::ceil(maxSeconds * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

// The counter's starting point is arbitrary, so only differences between two results mean
// anything.
double SdlHost::MonotonicSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<Audio> SdlHost::OpenAudio(std::string* reason) {
    return SdlAudio::Open(reason);
}

bool SdlHost::OpenUrl(const std::string& url, std::string* error) {
#ifdef __EMSCRIPTEN__
    // A new tab; the page stays where it is.
    (void)error;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
    // $0 is the address of the UTF-8 text in the program's memory, and UTF8ToString copies it into
    // a JavaScript string. The result of window.open is not read, so the true below means that the
    // browser was asked, not that a tab opened.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#pragma clang diagnostic pop
    return true;
#endif
    return DesktopOpener::Open(url, error);
}

std::unique_ptr<NotificationCenter> SdlHost::OpenNotifications() {
#ifdef __EMSCRIPTEN__
    // A page has no way to remind a player who has closed it: the platform's default.
    return IPlatformHost::OpenNotifications();
#else
    // No shower is passed, so notifications go through the desktop's own service.
    return std::make_unique<DesktopNotifications>(DataPaths::File(DesktopNotifications::kFileName));
#endif
}

}  // namespace engine::sdl
