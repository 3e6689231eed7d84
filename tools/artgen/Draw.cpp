// Colour arithmetic and shape paths used by all painters.
#include "Draw.h"

#include <cmath>

namespace artgen {

// Holds the colour arithmetic, cairo sources and shape paths that painters combine. Colour
// functions return new values; the gradient functions and SetColor replace the context's source;
// the shape functions only append to its path, so the caller still has to fill or stroke.
// SoftShadow is the exception, since it paints at once and leaves its own black as the source.
Color Mix(Color a, Color b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target white takes over the colour's own alpha, so mixing changes the shade but not the
// transparency.
Color Lighten(Color c, double t) {
    return Mix(c, Color{1, 1, 1, c.a}, t);
}
Color Darken(Color c, double t) {
    return Mix(c, Color{0, 0, 0, c.a}, t);
}
Color WithAlpha(Color c, double alpha) {
    return Color{c.r, c.g, c.b, alpha};
}

void SetColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double kPi = M_PI;
    // Limits the radius to half of the shorter side, so opposite corners cannot overlap: a 20 by
    // 10 box with radius 8 gets 5.
    if (r > w / 2) r = w / 2;
    if (r > h / 2) r = h / 2;
    // Starts afresh, since cairo_arc would otherwise draw a line from the current point to the
    // first corner.
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right, and cairo joins one arc to the next with the
    // straight edges.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can be released at once.
    cairo_pattern_destroy(p);
}

void RadialGradient(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners; five points give ten corners
        // 36 degrees apart.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    const int kSteps = 8;
    // Draws from the widest outline to the narrowest. The centre lies under all eight layers while
    // the rim gets one, which makes the soft edge. Layers blend rather than add up: an alpha of
    // 0.5 reaches about 0.40 in the centre.
    for (int i = kSteps; i >= 1; --i) {
        const double grow = spread * i / kSteps;
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / kSteps);
        cairo_fill(cr);
    }
}

}  // namespace artgen
