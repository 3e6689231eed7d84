// Small drawing helpers shared by every artgen painter: colours, rounded shapes, gradients, shadows.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace artgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
constexpr Color Hex(std::uint32_t rgb, double alpha = 1.0) {
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color Mix(Color a, Color b, double t);
Color Lighten(Color c, double t);
Color Darken(Color c, double t);
Color WithAlpha(Color c, double alpha);

void SetColor(cairo_t* cr, Color c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Sets a vertical linear gradient from top to bottom over [y0, y1] as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom);
void RadialGradient(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A regular star with `points` tips; the first tip points up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
// A soft shadow under a rounded rectangle built from stacked translucent outlines.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);

}  // namespace artgen
