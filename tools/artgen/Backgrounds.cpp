// Paints each pixel of a background: colour from a radial blend of centre and edge, multiplied by
// two layers of noise (broad mottling and fine fibres) for the look of felt.
#include "Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Noise.h"

namespace artgen {

const std::vector<BackgroundStyle>& BackgroundStyles() {
    static const std::vector<BackgroundStyle> styles = {
        {0, "Green felt", Hex(0x2f8a4e), Hex(0x0d3a20), 0.035},
        {1, "Emerald", Hex(0x1d8272), Hex(0x083631), 0.035},
        {2, "Royal blue", Hex(0x2d65a8), Hex(0x0c2243), 0.035},
        {3, "Burgundy", Hex(0x9a2f35), Hex(0x3d0d12), 0.035},
        {4, "Saddle brown", Hex(0x94643a), Hex(0x3a210e), 0.04},
        {5, "Midnight", Hex(0x39404d), Hex(0x0f1115), 0.03},
        {6, "Plum", Hex(0x5e3c8f), Hex(0x1f1038), 0.035},
    };
    return styles;
}

void PaintBackground(cairo_surface_t* surface, const BackgroundStyle& style) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(style.id) * 97u;
    // Feature sizes are fractions of the image, so every size of an image shows the same cloth.
    const double fibre = w / 960.0, nap = w / 160.0, mottle = w / 6.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.46;
            const double d = std::min(1.0, std::sqrt(u * u + v * v) / 0.8);
            const double t = d * d * (3 - 2 * d) * 0.85;
            double r = style.centre.r + (style.edge.r - style.centre.r) * t;
            double g = style.centre.g + (style.edge.g - style.centre.g) * t;
            double b = style.centre.b + (style.edge.b - style.centre.b) * t;
            const double broad = Fbm(x / mottle, y / mottle, 3, seed) - 0.5;
            // Felt: a fine isotropic grain of fibres over a soft nap a few pixels across.
            const double grain = ValueNoise(x / fibre, y / fibre, seed + 11) - 0.5;
            const double soft = Fbm(x / nap, y / nap, 2, seed + 23) - 0.5;
            const double k = 1 + broad * 0.10 + grain * style.grain * 1.6 + soft * style.grain * 1.4;
            r = std::clamp(r * k, 0.0, 1.0);
            g = std::clamp(g * k, 0.0, 1.0);
            b = std::clamp(b * k, 0.0, 1.0);
            row[x] = 0xff000000u | (static_cast<std::uint32_t>(std::lround(r * 255)) << 16) |
                     (static_cast<std::uint32_t>(std::lround(g * 255)) << 8) |
                     static_cast<std::uint32_t>(std::lround(b * 255));
        }
    }
    cairo_surface_mark_dirty(surface);
}

std::vector<Asset> BackgroundAssets() {
    std::vector<Asset> assets;
    for (const BackgroundStyle& style : BackgroundStyles()) {
        Asset a;
        a.path = "Skin/BG/BG_" + std::to_string(style.id);
        a.width = kBackgroundSize;
        a.height = kBackgroundSize;
        a.scalable = false;
        a.opaque = true;
        a.raster = [&style](cairo_surface_t* s) { PaintBackground(s, style); };
        assets.push_back(std::move(a));
    }
    return assets;
}

}  // namespace artgen
