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
    float scale = std::fabs(transform().lossyScale().y);
    FontSpec fontSpec{font, static_cast<int>(std::lround(height_ * scale * cam->PixelsPerUnit())), bold};
    if (fontSpec.pixelSize < 1) return;
    std::vector<std::string> lines;
    std::istringstream in(text_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    FontMetrics metrics = context.GetFontMetrics(fontSpec);
    float lineHeight = metrics.lineSkip > 0 ? metrics.lineSkip : static_cast<float>(fontSpec.pixelSize);
    Vec2 centre = cam->WorldToScreenPoint(transform().position());
    float top = centre.y - lineHeight * static_cast<float>(lines.size()) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = context.MeasureText(fontSpec, lines[i]);
        context.DrawTextRun(fontSpec, lines[i], {centre.x - w / 2, top + lineHeight * static_cast<float>(i)},
                            color_);
    }
}

}  // namespace engine::ui
