// The application icon, painted on a 256-unit grid and scaled to each size, so every size is the
// same picture (no separate small-size artwork to keep in step).
#include "AppIcon.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "Backgrounds.h"
#include "CardBacks.h"
#include "CardFaces.h"
#include "Draw.h"
#include "Suits.h"

namespace artgen {
namespace {

constexpr double kGrid = 256;

void PaintIcon(cairo_t* cr) {
    // The tile leaves a small margin, as desktop icons of the hicolor theme do.
    const double m = 8, side = kGrid - 2 * m, r = 44;
    const BackgroundStyle& bg = BackgroundStyles()[0];
    SoftShadow(cr, m, m + 3, side, side, r, 6, 0.35);
    RoundedRect(cr, m, m, side, side, r);
    RadialGradient(cr, kGrid / 2, kGrid * 0.42, side * 0.75, Lighten(bg.centre, 0.08),
                   Mix(bg.centre, bg.edge, 0.8));
    cairo_fill(cr);
    const FaceStyle& face = FaceStyles()[0];
    MiniCard(cr, 38, 50, 112, -0.24, [](cairo_t* c) { DrawBack(c, 0); });
    MiniCard(cr, 104, 42, 112, 0.16, [&](cairo_t* c) { DrawFace(c, face, 1, Suit::Spade); });
}

}  // namespace

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

bool WriteAppIcons(const std::string& dir, const std::string& name, std::string& error) {
    for (int size : AppIconSizes()) {
        const std::string px = std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(dir) / "hicolor" / (px + "x" + px) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, size / kGrid, size / kGrid);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
        PaintIcon(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const std::string file = (folder / (name + ".png")).string();
        const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + file + ": " + cairo_status_to_string(status);
            return false;
        }
    }
    return true;
}

}  // namespace artgen
