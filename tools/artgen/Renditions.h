// Reading generated images back for review sheets: picking a rendition, placing it scaled, and
// drawing stretchable art through its 9-slice borders.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// Loads "<resources>/<path>[@Nx].png" at `scale` (1x for single-size images); null when missing.
cairo_surface_t* LoadRendition(const std::string& resources, const std::string& path, bool scalable,
                               int scale);
// Draws the @2x rendition of `path` with its top-left at (x, y), scaled to `drawWidth` wide.
bool PlaceImage(cairo_t* cr, const std::string& resources, const std::string& path, double x, double y,
                double drawWidth, bool scalable = true);
// Draws `img` (a rendition at `scale`) stretched to w x h with the 9-slice borders l, t, r, b in
// 1x pixels, the way the game is told to draw stretchable art.
void NineSlice(cairo_t* cr, cairo_surface_t* img, int scale, double x, double y, double w, double h, double l,
               double t, double r, double b);
// Writes `surface` to "<outDir>/<name>"; false with `error` filled on failure.
bool WriteSurface(cairo_surface_t* surface, const std::string& outDir, const std::string& name,
                  std::string& error);

}  // namespace artgen
