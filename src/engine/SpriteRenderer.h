// A world-space sprite: a texture by resource path drawn as a quad of the given size in world
// units at its object's world position, rotation and scale, through the main camera. When the
// texture is missing (or none is set) it draws a rounded rectangle in fallbackColor with a
// centred label, so a card without art still shows its rank and suit.
// Sprites draw before every canvas, in hierarchy order stable-sorted by sortingOrder; the
// pointer hits the top-most sprite whose quad contains it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spritePath, Vec2 worldSize = {1, 1})
        : sprite_(std::move(spritePath)), size_(worldSize) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string resourcePath);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 worldSize);
    Color color() const { return color_; }
    void SetColor(Color c);
    void SetAlpha(float a);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Drawn when there is no texture.
    void SetFallback(Color fill, std::string label, Color labelColor = Color::Black());
    const std::string& fallbackLabel() const { return fallbackLabel_; }
    float cornerRadius() const { return cornerRadius_; }  // world units, fallback only
    void SetCornerRadius(float radius);

    Tween Fade(float toAlpha, float duration);

    // The four corners of the quad in world space (lower-left, lower-right, upper-right, upper-left).
    void WorldCorners(Vec3 out[4]) const;
    bool ContainsWorldPoint(Vec2 worldPoint) const;

    void Render(RenderContext& context) override;
    bool IsRaycastTarget() const override { return raycastTarget_; }
    bool HitTest(Vec2 screenPoint) const override;

private:
    std::string sprite_;
    Vec2 size_{1, 1};
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool raycastTarget_ = true;
    Color fallbackColor_ = Color::White();
    Color labelColor_ = Color::Black();
    std::string fallbackLabel_;
    float cornerRadius_ = 0.1f;
};

}  // namespace engine
