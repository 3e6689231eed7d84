// A UI text: TTF font at a size in canvas units, nine-way alignment, colour, word wrapping,
// optional best fit and the <b>/<color> rich-text tags. plainText() is what a reader sees
// (tags stripped), which the headless driver reports.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string value, int fontSize = 40) : text_(std::move(value)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    std::string plainText() const;

    const std::string& font() const { return font_; }
    void SetFont(std::string resourceName);  // under "Fonts/", default DejaVuSans
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold() const { return bold_; }
    void SetBold(bool value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool wrap() const { return wrap_; }
    void SetWrap(bool value);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);
    // Best fit shrinks the size (down to minSize) until the text fits its rect.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool value, int minSize = 10);

    // Size of the last drawn layout in canvas units (zero before the first draw).
    Vec2 renderedSize() const { return renderedSize_; }
    // Size the text needs in canvas units when laid out at most maxWidth wide (0: one line per
    // line break), measured with the active render context; zero without one.
    Vec2 PreferredSize(float maxWidth = 0) const;

    void Render(RenderContext& context) override;

private:
    void Changed();
    void Layout(Rect rect, float scale, RenderContext& context);
    std::string text_;
    std::string font_ = "DejaVuSans";
    int fontSize_ = 40;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10;
    Vec2 renderedSize_{};

    // Layout cache: re-laid out only when the text, style or pixel box changes. A frame with the
    // same box, scale and context as the last layout does not even parse the text again.
    bool layoutValid_ = false;
    float cachedScale_ = 0;
    const RenderContext* cachedContext_ = nullptr;
    TextLayoutRequest cachedRequest_;
    TextLayoutResult cachedLayout_;
};

}  // namespace engine::ui
