// One image to generate: its resource path, its design size in 1x pixels, the scales it is written
// at, and the painter that draws it in design units.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Asset {
    std::string path;  // resource path without extension, for example "Skin/BG/BG_0"
    double width = 0;
    double height = 0;
    bool scalable = true;  // written at every requested scale; otherwise once, at its own size
    bool opaque = false;   // written without an alpha channel
    std::function<void(cairo_t*)> paint;
    // Pixel painters (noise, felt) fill the surface directly; used instead of `paint` when set.
    std::function<void(cairo_surface_t*)> raster;
};

// File name of `asset` at `scale`: "name.png" at 1x, "name@2x.png" at 2x and so on.
std::string FileName(const std::string& path, int scale);

// Renders `asset` at `scale` into a new ARGB surface; the caller destroys it.
cairo_surface_t* Render(const Asset& asset, int scale);

// Renders and writes every (asset, scale) pair below `root`, spread over `threads` workers.
// Returns false and fills `error` on the first failure.
bool WriteAll(const std::vector<Asset>& assets, const std::vector<int>& scales, const std::string& root,
              unsigned threads, std::string& error);

}  // namespace artgen
