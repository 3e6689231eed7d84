// Rich-text markup used by message texts: <b>…</b> and <color=…>…</color> (colour as #RRGGBB,
// #RRGGBBAA or a name such as red). Parse splits a string into runs of one style each.
//
// Forgiving on purpose, since texts are assembled from pieces at run time: an opening tag that
// is never closed styles the text to the end; a closing tag with nothing open, an unknown tag
// or a malformed one is kept as literal text. Bold and colour nest independently.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // none: the text's own colour
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Adjacent runs of the same style are merged; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text a reader sees: recognised tags removed, everything else kept.
    static std::string StripTags(std::string_view markup);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, yellow, white, black, grey, ...).
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine::ui
