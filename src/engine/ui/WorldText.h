// A text label in the world (score pop-ups over the table): one or more centred lines at the
// object's world position, its height in world units, drawn through the main camera with the
// sprites and sorted with them by sortingOrder.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DrawOrder.h"
#include "engine/Math.h"
#include "engine/TextMeasurer.h"
#include "engine/Tween.h"

namespace engine::ui {

class WorldText : public Component, public IDrawOrder {
public:
    WorldText() = default;
    explicit WorldText(std::string text, float height = 0.5f) : text_(std::move(text)), height_(height) {}

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    float height() const { return height_; }  // world units per line
    void SetHeight(float height);
    Color color() const { return color_; }
    void SetColor(Color c);
    bool bold = true;
    std::string font = "DejaVuSans";
    int sortingOrder() const { return sortingOrder_; }
    // IDrawOrder: one world item, sorted with the sprites.
    DrawPlacement Placement() const override { return DrawPlacement::WorldItem; }
    int SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order);

    Tween Fade(float toAlpha, float duration);
    void Render(RenderContext& context) override;

private:
    std::string text_;
    float height_ = 0.5f;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    // The last layout: lines and their widths for this text, font size and render context.
    std::string laidOutText_;
    FontSpec laidOutFont_;
    const RenderContext* laidOutContext_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<float> widths_;
    float lineHeight_ = 0;
};

}  // namespace engine::ui
