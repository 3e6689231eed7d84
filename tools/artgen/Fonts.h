// The DejaVu faces artgen draws text with, loaded once from font files through FreeType, and
// helpers that turn text into vector paths placed by its ink box.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

enum class Font { Sans, SansBold, CondensedBold, SerifBold };
enum class Align { Left, Center, Right };

// Loads the faces from `directory`; returns false and fills `error` when a file is missing.
bool LoadFonts(const std::string& directory, std::string& error);

// Appends the outline of `text` to the current path. The text's cap height is `capHeight`; its
// ink box is placed horizontally by `align` relative to `x`, its baseline at `yTop + capHeight`.
// When `maxWidth` is positive the text is squeezed horizontally to fit in it.
void TextPath(cairo_t* cr, Font font, double capHeight, const std::string& text, double x, double yTop,
              Align align, double maxWidth = 0);

// Width of the ink box of `text` at the given cap height.
double TextWidth(cairo_t* cr, Font font, double capHeight, const std::string& text);

}  // namespace artgen
