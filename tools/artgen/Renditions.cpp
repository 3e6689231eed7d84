// Rendition lookup follows the file naming of Asset.h: "name.png", "name@2x.png", "name@3x.png".
#include "Renditions.h"

#include <filesystem>

#include "Asset.h"

namespace artgen {

// Reads exported PNG images back and draws them onto a cairo context, either scaled as a whole or
// cut into nine parts, and saves a finished surface. PlaceImage loads through LoadRendition and
// frees the surface itself, while NineSlice draws a surface that its caller loaded and goes on
// owning. Whoever calls LoadRendition directly must destroy the surface it returns. A failed load
// comes back as null or false, and a failed write also fills in the error text.
cairo_surface_t* LoadRendition(const std::string& resources, const std::string& path, bool scalable,
                               int scale) {
    const std::string file =
        (std::filesystem::path(resources) / FileName(path, scalable ? scale : 1)).string();
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    // Cairo hands back an error surface rather than null when the file is absent or unreadable, so
    // the status decides; the error surface is released and turned into null.
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return nullptr;
    }
    return img;
}

bool PlaceImage(cairo_t* cr, const std::string& resources, const std::string& path, double x, double y,
                double drawWidth, bool scalable) {
    cairo_surface_t* img = LoadRendition(resources, path, scalable, 2);
    if (img == nullptr) return false;
    // Uses the real pixel width, so the drawn size is the same for either rendition: 240 pixels at
    // drawWidth 60 give 0.25.
    const double s = drawWidth / cairo_image_surface_get_width(img);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
    return true;
}

void NineSlice(cairo_t* cr, cairo_surface_t* img, int scale, double x, double y, double w, double h, double l,
               double t, double r, double b) {
    const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
    // Source cuts are in image pixels, destination cuts in drawing units. With a 256 pixel image
    // at scale 2 and l = r = 28, sx is 0, 56, 200, 256.
    const double sx[4] = {0, l * scale, iw - r * scale, iw};
    const double sy[4] = {0, t * scale, ih - b * scale, ih};
    const double dx[4] = {x, x + l, x + w - r, x + w};
    const double dy[4] = {y, y + t, y + h - b, y + h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // A zero border, or a target smaller than its two borders, leaves parts without area;
            // skipping them also avoids dividing by zero below.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, dw / sw, dh / sh);
            cairo_set_source_surface(cr, img, -sx[i], -sy[j]);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            // Padding repeats the edge pixels, so filtering does not blend transparency into the
            // outer edges.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
}

bool WriteSurface(cairo_surface_t* surface, const std::string& outDir, const std::string& name,
                  std::string& error) {
    const std::string file = (std::filesystem::path(outDir) / name).string();
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace artgen
