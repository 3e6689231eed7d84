// FreeType-backed cairo font faces with hinting off, so text scales exactly with the image.
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <filesystem>

namespace artgen {
namespace {

// Turns strings into cairo outlines sized by cap height instead of em size. LoadFonts has to
// succeed first: TextPath and TextWidth both go through SelectFont, which takes a face from the
// shared static table without checking that it was loaded. Both save and restore the cairo state
// around their font settings, while the outline TextPath appends outlives the restore because
// cairo does not save the path.
struct LoadedFont {
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    double capRatio = 0.73;  // cap height per em, measured from "H" at load time
};

// Faces live until the process ends; cairo serialises access to each FT_Face internally.
struct FontTable {
    FT_Library library = nullptr;
    std::array<LoadedFont, 4> fonts;
};

FontTable& Table() {
    static FontTable table;
    return table;
}

// Same order as the Font enumerators, because SelectFont uses the enumerator's value as the index.
constexpr std::array<const char*, 4> kFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                               "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif-Bold.ttf"};

void SelectFont(cairo_t* cr, Font font, double capHeight) {
    const LoadedFont& f = Table().fonts[static_cast<int>(font)];
    cairo_set_font_face(cr, f.cairoFace);
    // With a ratio of 0.73, a cap height of 14.6 needs an em size of 20.
    cairo_set_font_size(cr, capHeight / f.capRatio);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

bool LoadFonts(const std::string& directory, std::string& error) {
    FontTable& table = Table();
    if (table.library == nullptr && FT_Init_FreeType(&table.library) != 0) {
        error = "cannot initialise FreeType";
        return false;
    }
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        LoadedFont& f = table.fonts[i];
        // A call after a failed one resumes here, keeping faces that already loaded.
        if (f.cairoFace != nullptr) continue;
        const std::string path = (std::filesystem::path(directory) / kFiles[i]).string();
        if (FT_New_Face(table.library, path.c_str(), 0, &f.face) != 0) {
            error = "cannot load font " + path;
            return false;
        }
        // NO_SCALE yields metrics in font units, so the height divided by units_per_EM is the
        // ratio. If either call fails, the default ratio stays.
        if (FT_Set_Char_Size(f.face, 0, 1000 * 64, 72, 72) == 0 &&
            FT_Load_Char(f.face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_SCALE) == 0) {
            f.capRatio = static_cast<double>(f.face->glyph->metrics.height) / f.face->units_per_EM;
        }
        f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.face, FT_LOAD_NO_HINTING);
    }
    return true;
}

void TextPath(cairo_t* cr, Font font, double capHeight, const std::string& text, double x, double yTop,
              Align align, double maxWidth) {
    cairo_save(cr);
    SelectFont(cr, font, capHeight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double squeeze = 1.0;
    // Ink 120 wide with a limit of 90 gives 0.75; zero means no limit.
    if (maxWidth > 0 && ext.width > maxWidth) squeeze = maxWidth / ext.width;
    const double inkWidth = ext.width * squeeze;
    double left = x;
    if (align == Align::Center) left = x - inkWidth / 2;
    if (align == Align::Right) left = x - inkWidth;
    cairo_translate(cr, left, yTop + capHeight);
    cairo_scale(cr, squeeze, 1.0);
    // Cancels the left bearing inside the squeezed space, so the ink itself starts at `left`.
    cairo_move_to(cr, -ext.x_bearing, 0);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

double TextWidth(cairo_t* cr, Font font, double capHeight, const std::string& text) {
    cairo_save(cr);
    SelectFont(cr, font, capHeight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

}  // namespace artgen
