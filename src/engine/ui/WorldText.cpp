// World labels drawn at the camera's scale.
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderContext.h"

namespace engine::ui {

void WorldText::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    MarkChanged();
}

void WorldText::SetHeight(float height) {
    height_ = height;
    MarkChanged();
}

void WorldText::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkChanged();
}

void WorldText::SetSortingOrder(int order) {
    sortingOrder_ = order;
    MarkChanged();
}

// Each step reads the current colour and replaces only its alpha, so a SetColor that changes the
// hue during the fade is kept.
Tween WorldText::Fade(float toAlpha, float duration) {
    return Tweens::To(
               this, [this] { return color_.a; },
               [this](float a) {
                   Color c = color_;
                   c.a = a;
                   SetColor(c);
               },
               toAlpha, duration)
        .SetOwner(gameObject());
}

void WorldText::Render(RenderContext& context) {
    Camera* cam = Camera::main();
    if (!cam || text_.empty() || color_.a <= 0) return;
    // The absolute value keeps a vertically mirrored object from producing a negative font size.
    float scale = std::fabs(transform().lossyScale().y);
    // World height becomes pixels: height 0.5 at scale 2 with 100 pixels per unit gives a size of
    // 100. Anything that rounds to 0 is not drawn.
    FontSpec fontSpec{font, static_cast<int>(std::lround(height_ * scale * cam->PixelsPerUnit())), bold};
    if (fontSpec.pixelSize < 1) return;
    // Split and measured once per text, size and context, not every frame.
    if (laidOutText_ != text_ || laidOutFont_ != fontSpec || laidOutContext_ != &context) {
        lines_.clear();
        widths_.clear();
        std::istringstream in(text_);
        for (std::string line; std::getline(in, line);) {
            // Measured before the line is moved into lines_, which leaves the string unspecified.
            // Both vectors grow together and share an index.
            widths_.push_back(context.MeasureText(fontSpec, line));
            lines_.push_back(std::move(line));
        }
        const FontMetrics metrics = context.GetFontMetrics(fontSpec);
        // Falls back to the font's pixel size when the metrics give no positive line step.
        lineHeight_ = metrics.lineSkip > 0 ? metrics.lineSkip : static_cast<float>(fontSpec.pixelSize);
        laidOutText_ = text_;
        laidOutFont_ = fontSpec;
        laidOutContext_ = &context;
    }
    Vec2 centre = cam->WorldToScreenPoint(transform().position());
    // Centres the whole block on the object: three lines of 20 start 30 pixels above the centre.
    // Each line is then centred by its own width.
    float top = centre.y - lineHeight_ * static_cast<float>(lines_.size()) / 2;
    for (size_t i = 0; i < lines_.size(); ++i) {
        context.DrawTextRun(fontSpec, lines_[i],
                            {centre.x - widths_[i] / 2, top + lineHeight_ * static_cast<float>(i)}, color_);
    }
}

}  // namespace engine::ui
