// Font selection and measurement, the part of text handling that layout needs. The render
// context implements it with real fonts; layout tests use a fixed-advance fake.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct FontSpec {
    std::string name = "DejaVuSans";  // resource name under "Fonts/"
    int pixelSize = 32;               // rendered size in screen pixels
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

struct FontMetrics {
    float ascent = 0;    // pixels above the baseline
    float descent = 0;   // pixels below the baseline (positive)
    float lineSkip = 0;  // recommended distance between baselines
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual FontMetrics GetFontMetrics(const FontSpec& font) = 0;
    // Advance width in pixels of a UTF-8 string drawn in one run.
    virtual float MeasureText(const FontSpec& font, std::string_view utf8) = 0;
};

}  // namespace engine
