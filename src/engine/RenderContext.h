// The drawing surface the renderer and every drawing component talk to. It knows nothing of SDL:
// the SDL backend (engine/sdl/SdlRenderContext) fills it in, and tests can fake it.
//
// All coordinates are screen pixels, origin at the top-left, y down. World-space components
// (SpriteRenderer) map their quads through the main camera first; canvas components map their
// rects through their canvas. Textures are addressed by resource path ("Skin/theme_0/card/1_Spade")
// and loaded once per path at the image scale that suits the output (1, 2 or 3 for @2x/@3x files).
//
// Two stacks modify every draw: the clip stack (scroll views) and the alpha multiplier
// (transparency groups). Push and pop them in pairs.
//
// A backend may keep one cached layer, a copy of a frame's lower items kept between frames
// (engine/LayerCache.h decides what it holds): the renderer draws into it between BeginLayer and
// EndLayer and copies it onto the output with DrawLayer. Without one (the defaults) every frame
// is drawn whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LayerCache.h"
#include "engine/Math.h"
#include "engine/TextMeasurer.h"

namespace engine {

using TextureId = uint32_t;  // 0 names no texture
constexpr TextureId kNoTexture = 0;

struct TextureInfo {
    int width = 0;  // pixels of the loaded file
    int height = 0;
    float scale = 1;  // 2 for an @2x file: width / scale is the size in 1x units
};

// 9-slice borders in texture pixels of the 1x image (multiplied by the file's scale on load).
struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const Borders&) const = default;
};

struct QuadDraw {
    TextureId texture = kNoTexture;  // none: a solid quad in the tint colour
    std::optional<Rect> source;      // texture pixels (top-left origin); whole texture when empty
    Vec2 center;                     // screen pixels
    Vec2 size;                       // screen pixels
    float rotation = 0;              // degrees, clockwise on screen
    Color tint = Color::White();     // multiplies the texture; alpha is multiplied by the context's alpha
    Borders borders;                 // 9-slice when not zero (rotation is then ignored)
    float borderScale = 1;           // screen pixels per 1x border pixel
    bool flipX = false;
    bool flipY = false;
};

class RenderContext : public ITextMeasurer {
public:
    RenderContext();
    ~RenderContext() override;
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The context the host draws with (the latest one made), for code that needs sizes outside
    // drawing: an image's native size, a text's preferred size. nullptr without a host that draws.
    static RenderContext* Active();

    // Output size in pixels.
    virtual Vec2 OutputSize() const = 0;

    // The @Nx scale new texture loads ask for (the host sets it from the screen's size).
    void SetImageScale(float scale) { imageScale_ = scale; }
    float imageScale() const { return imageScale_; }
    // The scale that suits an output: 1 up to 720 pixels on the short side, 2 up to 1440, then 3.
    static float ImageScaleFor(Vec2 outputPixels);

    // Loaded once per path; kNoTexture (and one log line) when the image is missing.
    virtual TextureId LoadImage(const std::string& resourcePath) = 0;
    virtual TextureInfo GetTextureInfo(TextureId texture) const = 0;

    virtual void Clear(Color color) = 0;
    virtual void DrawQuad(const QuadDraw& quad) = 0;
    // Anti-aliased filled rectangle with rounded corners (radius in pixels, 0 for square).
    virtual void FillRoundedRect(Rect screenRect, float radius, Color color) = 0;
    // One run of text in one font and colour; position is the run's top-left (line top) in pixels.
    virtual void DrawTextRun(const FontSpec& font, std::string_view utf8, Vec2 position, Color color) = 0;

    // Clipping: every draw until the matching pop is clipped to the intersection of the stack.
    void PushClip(Rect screenRect);
    void PopClip();
    std::optional<Rect> currentClip() const;

    // Transparency: the product of the stack multiplies the alpha of every draw.
    void PushAlpha(float alpha);
    void PopAlpha();
    float alpha() const { return alphaStack_.empty() ? 1.0f : alphaStack_.back(); }

    // Frames drawn so far; caches use it to drop entries nobody asked for lately.
    uint64_t frameIndex() const { return frameIndex_; }
    void BeginFrame();

    // The cached layer. BeginLayer sends every draw into it (made at the output's size) until
    // EndLayer, and is false when the backend has no layer to give; DrawLayer puts its pixels
    // in place of the whole output, unblended, so the frame is the same as one drawn whole.
    virtual bool BeginLayer() { return false; }
    virtual void EndLayer() {}
    virtual void DrawLayer() {}
    LayerCache& layerCache() { return layerCache_; }
    // Where draws land, for the layer's bookkeeping: between BeginRecording and EndRecording every
    // draw's screen rectangle is noted (a backend that gives a layer reports each with Touched).
    void BeginRecording();
    std::vector<Rect> EndRecording();

protected:
    // The backend applies the current clip (none = whole output).
    virtual void ApplyClip(std::optional<Rect> clip) = 0;
    // A draw covers no pixel outside this rectangle (widened here to whole pixels and a margin).
    void Touched(Rect screenRect);

private:
    std::vector<Rect> clipStack_;
    std::vector<float> alphaStack_;
    float imageScale_ = 1;
    uint64_t frameIndex_ = 0;
    LayerCache layerCache_;
    bool recording_ = false;
    std::vector<Rect> touched_;
};

}  // namespace engine
