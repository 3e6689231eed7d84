// Lays rich-text runs out in a box: word wrapping, explicit line breaks, the nine alignments,
// line spacing and best fit (the largest size that fits). Pure layout over an ITextMeasurer,
// so it is tested without fonts; the Text component draws the result.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/TextMeasurer.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct TextLayoutRequest {
    std::vector<TextRun> runs;
    std::string fontName = "DejaVuSans";
    int pixelSize = 32;
    Vec2 boxSize;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // wrap at the box width; otherwise lines run past it
    float lineSpacing = 1;  // multiplies the font's line skip
    bool bestFit = false;   // shrink from pixelSize down to minPixelSize until it fits the box
    int minPixelSize = 10;
};

struct LaidOutPiece {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    Vec2 position;  // top-left of the piece relative to the box's top-left, pixels
    float width = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutPiece> pieces;
    int pixelSize = 0;  // the size used (smaller than asked under best fit)
    Vec2 size;          // extent of the laid-out lines
    int lineCount = 0;
};

class TextLayout {
public:
    static TextLayoutResult Layout(const TextLayoutRequest& request, ITextMeasurer& measurer);
};

}  // namespace engine::ui
