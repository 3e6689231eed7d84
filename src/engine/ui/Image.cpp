// Image drawing: solid, rounded, sprite (simple, sliced, filled) in the element's screen rect.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Stores how an image should look and turns it into a single draw call per Render. A missing or
// unloadable sprite takes the plain colour branch, while a loaded one becomes a quad whose source,
// borders or size depend on the type. Setters only record values and request a redraw; the sprite
// is loaded when drawing or when its native size is asked for.
void Image::SetSprite(const std::string& resourcePath) {
    if (resourcePath == sprite_) return;
    sprite_ = resourcePath;
    RequestRedraw();
}

void Image::SetType(ImageType type) {
    type_ = type;
    RequestRedraw();
}

void Image::SetBorders(Borders borders) {
    borders_ = borders;
    type_ = ImageType::Sliced;
    RequestRedraw();
}

void Image::SetBorderScale(float scale) {
    borderScale_ = scale;
    RequestRedraw();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    RequestRedraw();
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    RequestRedraw();
}

void Image::SetCornerRadius(float radius) {
    cornerRadius_ = std::max(0.0f, radius);
    RequestRedraw();
}

bool Image::SetNativeSize() {
    RenderContext* context = RenderContext::Active();
    // Needs an active render context to load the sprite; without one the rect keeps its size and
    // the result is false.
    TextureId texture = context && !sprite_.empty() ? context->LoadImage(sprite_) : kNoTexture;
    if (texture == kNoTexture) return false;
    TextureInfo info = context->GetTextureInfo(texture);
    // Pixel size is divided by the texture's scale: 200 pixels at scale 2 become 100 units. A
    // scale of zero or less counts as 1.
    float scale = info.scale > 0 ? info.scale : 1;
    rectTransform().SetSize(
        {static_cast<float>(info.width) / scale, static_cast<float>(info.height) / scale});
    return true;
}

void Image::Render(RenderContext& context) {
    const RectTransform& rt = rectTransform();
    Rect rect = rt.ScreenRect();
    // An empty rect leaves early, which also keeps the aspect division below from dividing by
    // zero.
    if (rect.width <= 0 || rect.height <= 0) return;
    Color color = DrawColor();
    if (color.a <= 0) return;
    const bool filled = type_ == ImageType::Filled;
    if (filled && fillAmount_ <= 0) return;
    const float fill = filled ? fillAmount_ : 1.0f;
    const Vec2 ppu = rt.PixelsPerUnit();

    TextureId texture = sprite_.empty() ? kNoTexture : context.LoadImage(sprite_);
    if (texture == kNoTexture) {
        Rect shown = rect;
        // Only the width shrinks, so the left edge stays in place and the fill also works without
        // a sprite.
        shown.width *= fill;
        float radius = cornerRadius_ * ppu.y;
        float rotation = rt.CanvasRotation();
        // FillRoundedRect is given no angle, so a rotated rect with square corners goes through a
        // quad instead.
        if (radius > 0 || rotation == 0) {
            context.FillRoundedRect(shown, radius, color);
        } else {
            QuadDraw quad;
            quad.center = shown.Center();
            quad.size = {shown.width, shown.height};
            // Negated because canvas y points up and screen y points down.
            quad.rotation = -rotation;
            quad.tint = color;
            context.DrawQuad(quad);
        }
        return;
    }

    TextureInfo info = context.GetTextureInfo(texture);
    QuadDraw quad;
    quad.texture = texture;
    quad.tint = color;
    quad.rotation = -rt.CanvasRotation();
    Rect dest = rect;
    // Sliced with all-zero borders falls through and is drawn like a simple sprite, including
    // preserveAspect.
    if (type_ == ImageType::Sliced && !borders_.IsZero()) {
        quad.borders = borders_;
        quad.borderScale = borderScale_ * ppu.y;
    } else if (filled) {
        dest.width *= fill;
        // Source and destination are cut by the same fraction, so the picture is cropped and not
        // squeezed: at fill 0.25 a 400 pixel wide sprite shows its first 100 pixels.
        quad.source = Rect{0, 0, static_cast<float>(info.width) * fill, static_cast<float>(info.height)};
    } else if (preserveAspect_ && info.width > 0 && info.height > 0) {
        float aspect = static_cast<float>(info.width) / static_cast<float>(info.height);
        // The rect is wider than the sprite, so height decides: a square sprite in 200x100 becomes
        // 100 wide and moves right by 50. Otherwise width decides and the spare height is split.
        if (dest.width / dest.height > aspect) {
            float w = dest.height * aspect;
            dest.x += (dest.width - w) / 2;
            dest.width = w;
        } else {
            float h = dest.width / aspect;
            dest.y += (dest.height - h) / 2;
            dest.height = h;
        }
    }
    quad.center = dest.Center();
    quad.size = {dest.width, dest.height};
    context.DrawQuad(quad);
}

}  // namespace engine::ui
