// World sprites: quads mapped through the main camera, with a drawn stand-in for missing art.
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderContext.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string resourcePath) {
    if (resourcePath == sprite_) return;
    sprite_ = std::move(resourcePath);
    MarkChanged();
}

void SpriteRenderer::SetSize(Vec2 worldSize) {
    size_ = worldSize;
    MarkChanged();
}

void SpriteRenderer::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkChanged();
}

void SpriteRenderer::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void SpriteRenderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    MarkChanged();
}

void SpriteRenderer::SetFlipX(bool value) {
    flipX_ = value;
    MarkChanged();
}

void SpriteRenderer::SetFallback(Color fill, std::string label, Color labelColor) {
    fallbackColor_ = fill;
    fallbackLabel_ = std::move(label);
    labelColor_ = labelColor;
    MarkChanged();
}

void SpriteRenderer::SetCornerRadius(float radius) {
    // A negative radius becomes 0, which gives square corners.
    cornerRadius_ = std::max(0.0f, radius);
    MarkChanged();
}

Tween SpriteRenderer::Fade(float toAlpha, float duration) {
    // The tween reads the alpha through one callback and writes it through SetAlpha, so each new
    // value also marks the sprite changed. Both callbacks hold a raw this, hence the game object
    // as owner.
    return Tweens::To(
               this, [this] { return color_.a; }, [this](float a) { SetAlpha(a); }, toAlpha, duration)
        .SetOwner(gameObject());
}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    // The corners run round the quad from local (-x, -y) through (x, -y) and (x, y) to (-x, y). A
    // 2x1 sprite starts at (-1, -0.5), before the transform is applied.
    float hw = size_.x / 2, hh = size_.y / 2;
    const Transform& t = transform();
    out[0] = t.TransformPoint({-hw, -hh, 0});
    out[1] = t.TransformPoint({hw, -hh, 0});
    out[2] = t.TransformPoint({hw, hh, 0});
    out[3] = t.TransformPoint({-hw, hh, 0});
}

bool SpriteRenderer::ContainsWorldPoint(Vec2 worldPoint) const {
    // The point takes the sprite's own z, then moves into local space, so rotation and scale need
    // no handling of their own. The edges count as inside.
    Vec3 local =
        transform().InverseTransformPoint(Vec3(worldPoint.x, worldPoint.y, transform().position().z));
    return std::fabs(local.x) <= size_.x / 2 && std::fabs(local.y) <= size_.y / 2;
}

bool SpriteRenderer::HitTest(Vec2 screenPoint) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    return ContainsWorldPoint(cam->ScreenToWorldPoint(screenPoint).XY());
}

void SpriteRenderer::Render(RenderContext& context) {
    Camera* cam = Camera::main();
    if (!cam || color_.a <= 0) return;
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    float ppu = cam->PixelsPerUnit();
    // Sizes stay positive under a mirrored scale, whose sign becomes a flip below: size 2, scale
    // -1.5 and 100 pixels per unit give 300 pixels.
    Vec2 pixels{std::fabs(size_.x * scale.x) * ppu, std::fabs(size_.y * scale.y) * ppu};
    // Also keeps both sizes above zero for the label arithmetic further down.
    if (pixels.x < 0.5f || pixels.y < 0.5f) return;
    Vec2 center = cam->WorldToScreenPoint(t.position());
    float rotation = -t.rotation();  // counter-clockwise in the world is clockwise on a y-down screen

    TextureId texture = sprite_.empty() ? kNoTexture : context.LoadImage(sprite_);
    if (texture != kNoTexture) {
        QuadDraw quad;
        quad.texture = texture;
        quad.center = center;
        quad.size = pixels;
        quad.rotation = rotation;
        quad.tint = color_;
        // Two mirrorings cancel out: flipX_ together with a negative x scale draws the image
        // unflipped.
        quad.flipX = flipX_ != (scale.x < 0);
        quad.flipY = scale.y < 0;
        context.DrawQuad(quad);
        return;
    }

    Color fill{fallbackColor_.r * color_.r, fallbackColor_.g * color_.g, fallbackColor_.b * color_.b,
               fallbackColor_.a * color_.a};
    Rect rect{center.x - pixels.x / 2, center.y - pixels.y / 2, pixels.x, pixels.y};
    if (std::fabs(std::remainder(rotation, 360.0f)) < 0.01f) {
        context.FillRoundedRect(rect, cornerRadius_ * ppu * std::fabs(scale.y), fill);
    } else {
        QuadDraw quad;
        quad.center = center;
        quad.size = pixels;
        quad.rotation = rotation;
        quad.tint = fill;
        context.DrawQuad(quad);
    }
    if (fallbackLabel_.empty()) return;

    // The label's lines fill at most 80% of the width and 60% of the height.
    std::vector<std::string> lines;
    // A non-empty label yields at least one line, so the division by the line count below is never
    // by zero.
    std::istringstream in(fallbackLabel_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    FontSpec font;
    font.bold = true;
    // Each line is allowed 1.2 times the font size: two lines on a sprite 100 pixels high give 100
    // * 0.6 / 2 / 1.2 = 25. The minimum of 6 wins on tiny sprites, whose label may then exceed its
    // share.
    font.pixelSize = std::max(6, static_cast<int>(pixels.y * 0.6f / static_cast<float>(lines.size()) / 1.2f));
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, context.MeasureText(font, line));
    if (widest > pixels.x * 0.8f) {
        // Shrinks in proportion to the overflow: size 25 with a widest line of 200 on a 100 pixel
        // sprite becomes 25 * 80 / 200 = 10.
        font.pixelSize =
            std::max(6, static_cast<int>(static_cast<float>(font.pixelSize) * pixels.x * 0.8f / widest));
    }
    // Asked for only now, because the width check may have changed the font size.
    FontMetrics metrics = context.GetFontMetrics(font);
    float lineHeight = metrics.lineSkip > 0 ? metrics.lineSkip : static_cast<float>(font.pixelSize);
    // Centres the block of lines: centre 200 with two lines of 30 starts at 170, and the second
    // line at 200.
    float top = center.y - lineHeight * static_cast<float>(lines.size()) / 2;
    Color labelColor = labelColor_;
    labelColor.a *= color_.a;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = context.MeasureText(font, lines[i]);
        context.DrawTextRun(font, lines[i], {center.x - w / 2, top + lineHeight * static_cast<float>(i)},
                            labelColor);
    }
}

}  // namespace engine
