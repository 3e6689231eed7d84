// Text drawing: rich-text runs laid out in the element's pixel box at the canvas's scale, so
// glyphs are rasterised at the size they are shown.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Compares the whole request field by field, so a field added to TextLayoutRequest has to be added
// here too, or changing it alone would leave the old layout on screen.
bool SameRequest(const TextLayoutRequest& a, const TextLayoutRequest& b) {
    return a.runs == b.runs && a.fontName == b.fontName && a.pixelSize == b.pixelSize &&
           a.boxSize == b.boxSize && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit && a.minPixelSize == b.minPixelSize;
}
}  // namespace

// Setters that affect layout end here. Clearing layoutValid_ makes the next Render go through
// Layout, which lays the text out again even if the rebuilt request equals the cached one.
void Text::Changed() {
    layoutValid_ = false;
    RequestRedraw();
}

// Setting the same string again returns early, so callers may do it every frame without losing the
// cached layout or asking for a redraw.
void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Changed();
}

// Tags are stripped only while rich text is on. With it off they are ordinary characters, drawn as
// typed, and so are returned as they stand.
std::string Text::plainText() const {
    return richText_ ? RichText::StripTags(text_) : text_;
}

void Text::SetFont(std::string resourceName) {
    font_ = std::move(resourceName);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetBold(bool value) {
    bold_ = value;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Changed();
}

void Text::SetWrap(bool value) {
    wrap_ = value;
    Changed();
}

void Text::SetRichText(bool value) {
    richText_ = value;
    Changed();
}

void Text::SetLineSpacing(float value) {
    lineSpacing_ = value;
    Changed();
}

void Text::SetBestFit(bool value, int minSize) {
    bestFit_ = value;
    minSize_ = minSize;
    Changed();
}

// Builds its own request and leaves the cache alone, so measuring never disturbs what Render
// draws. Best fit stays off, so the answer is for the full font size; the zero box height is
// harmless because only best fit and vertical alignment read it.
Vec2 Text::PreferredSize(float maxWidth) const {
    RenderContext* context = RenderContext::Active();
    if (!context || text_.empty()) return {};
    const RectTransform& rt = const_cast<Text*>(this)->rectTransform();
    float scale = rt.PixelsPerUnit().y;
    if (scale <= 0) return {};
    TextLayoutRequest request;
    request.runs =
        richText_ ? RichText::Parse(text_) : std::vector<TextRun>{TextRun{text_, false, std::nullopt}};
    if (bold_) {
        for (TextRun& run : request.runs) run.bold = true;
    }
    request.fontName = font_;
    // Canvas units become whole pixels, at least 1: size 40 at scale 0.5 gives 20. The result is
    // divided by the same scale to return to canvas units.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
    request.wrap = maxWidth > 0;
    request.boxSize = {maxWidth * scale, 0};
    request.lineSpacing = lineSpacing_;
    return TextLayout::Layout(request, *context).size / scale;
}

// Turns the component's settings into a pixel-space request and lays it out only if that differs
// from the cached one. Glyph colour from DrawColor is not part of the request, so tinting and
// fading keep the layout.
void Text::Layout(Rect rect, float scale, RenderContext& context) {
    TextLayoutRequest request;
    if (richText_) {
        request.runs = RichText::Parse(text_);
    } else {
        request.runs.push_back(TextRun{text_, false, std::nullopt});
    }
    if (bold_) {
        for (TextRun& run : request.runs) run.bold = true;
    }
    request.fontName = font_;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
    request.boxSize = {rect.width, rect.height};
    request.alignment = alignment_;
    request.wrap = wrap_;
    request.lineSpacing = lineSpacing_;
    request.bestFit = bestFit_;
    request.minPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(minSize_) * scale)));

    // A small scale change can round to the same request: size 40 at scale 1.01 is 40.4, still 40
    // pixels, and with the same box the old layout is kept.
    if (!layoutValid_ || !SameRequest(request, cachedRequest_)) {
        cachedLayout_ = TextLayout::Layout(request, context);
        cachedRequest_ = std::move(request);
        layoutValid_ = true;
    }
    // Recorded even when the layout was reused, so that Render's cheap check passes next frame and
    // the text is not parsed again.
    cachedScale_ = scale;
    cachedContext_ = &context;
}

void Text::Render(RenderContext& context) {
    const RectTransform& rt = rectTransform();
    Rect rect = rt.ScreenRect();
    Color base = DrawColor();
    if (text_.empty() || base.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    float scale = rt.PixelsPerUnit().y;
    // These tests need no parsing. Text and style changes show up through layoutValid_, while box,
    // scale and context are compared here because they can change without any setter of this class
    // being called.
    if (!layoutValid_ || scale != cachedScale_ || &context != cachedContext_ ||
        !(cachedRequest_.boxSize == Vec2{rect.width, rect.height}))
        Layout(rect, scale, context);
    renderedSize_ = scale > 0 ? cachedLayout_.size / scale : Vec2{};

    for (const LaidOutPiece& piece : cachedLayout_.pieces) {
        Color color = base;
        if (piece.color) {
            // A colour from a tag replaces the base colour but is still multiplied by its alpha,
            // so tagged words fade with the rest: a tag alpha of 1 under a base of 0.5 draws at
            // 0.5.
            color = *piece.color;
            color.a *= base.a;
        }
        // Uses the layout's pixel size, not the requested one, since best fit may have chosen a
        // smaller size and the piece positions were measured at it.
        FontSpec font{font_, cachedLayout_.pixelSize, piece.bold};
        context.DrawTextRun(font, piece.text, {rect.x + piece.position.x, rect.y + piece.position.y}, color);
    }
}

}  // namespace engine::ui
