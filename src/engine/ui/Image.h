// A UI image: a solid or rounded rectangle in its colour when it has no sprite, otherwise a
// sprite (resource path) drawn simple, 9-sliced with borders, or horizontally filled (progress
// bars: fillAmount 0..1 shows the left part). preserveAspect fits a simple sprite inside the
// rect without stretching. A sprite that cannot be loaded draws the colour instead.
#pragma once

#include <string>

#include "engine/RenderContext.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Color color) { SetColor(color); }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& resourcePath);  // empty: no sprite
    ImageType type() const { return type_; }
    void SetType(ImageType type);
    // 9-slice borders in 1x sprite pixels; the type becomes Sliced.
    void SetBorders(Borders borders);
    Borders borders() const { return borders_; }
    // Canvas units per 1x border pixel (default 1).
    void SetBorderScale(float scale);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    // Corner radius in canvas units for spriteless images (0: square corners).
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);

    // Sizes the rect to the sprite's 1x pixel size (canvas units); false when it cannot be loaded.
    bool SetNativeSize();

    void Render(RenderContext& context) override;

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    Borders borders_;
    float borderScale_ = 1;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0;
};

}  // namespace engine::ui
