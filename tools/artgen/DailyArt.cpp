// The future day's cell matches the calendar cells of the screens' art (UI/Calendar/); the reward
// star is the badge star drawn large with a gloss, the rays turn behind it.
#include "DailyArt.h"

#include <cmath>
#include <string>

#include "Draw.h"

namespace artgen {
namespace {

// A future day: the normal cell's shape, greyed (it cannot be chosen yet).
void FutureCell(cairo_t* cr) {
    // The shape is inset by 2 on each side, which leaves room for the half of the outline that
    // falls outside the path.
    const double size = 56, radius = 12;
    RoundedRect(cr, 2, 2, size - 4, size - 4, radius);
    SetColor(cr, Hex(0xdcd8cf));
    // Keeps the path so that the stroke below follows the same edge.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xbdb7ab));
    cairo_stroke(cr);
}

// Paints a round button with a chevron. The shadow disc goes first and sits 2 lower, so only a
// thin crescent of it shows below the green one.
void Arrow(cairo_t* cr, bool right) {
    Circle(cr, 32, 33, 29);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    Circle(cr, 32, 31, 29);
    VerticalGradient(cr, 2, 60, Hex(0x49b85c), Hex(0x23783a));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 31);
    // The chevron's points describe the right arrow. With the origin moved to the button's centre,
    // flipping x mirrors them in place for the left one.
    if (!right) cairo_scale(cr, -1, 1);
    cairo_move_to(cr, -7, -14);
    cairo_line_to(cr, 9, 0);
    cairo_line_to(cr, -7, 14);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0xffffff));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Builds the star from back to front: a shadow 4 lower, the gradient body with its outline, then a
// smaller translucent star as the gloss. Each fill or final stroke clears the path, so every layer
// sets its own.
void BigStar(cairo_t* cr) {
    StarPath(cr, 64, 68, 58, 26, 5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    StarPath(cr, 64, 64, 58, 26, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    VerticalGradient(cr, 6, 120, Hex(0xffe58a), Hex(0xe39a12));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xb06a0c));
    cairo_stroke(cr);
    StarPath(cr, 64, 62, 32, 14, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

// Lays a round glow down first, then twelve wedges over it.
void Rays(cairo_t* cr) {
    RadialGradient(cr, 128, 128, 128, Hex(0xfff3c4, 0.85), Hex(0xfff3c4, 0));
    Circle(cr, 128, 128, 128);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        // Wedges start every 30 degrees and are 10 wide, which leaves gaps of 20.
        const double a0 = i * M_PI / 6;
        const double a1 = a0 + M_PI / 18;
        cairo_move_to(cr, 128, 128);
        cairo_line_to(cr, 128 + 124 * std::cos(a0), 128 + 124 * std::sin(a0));
        cairo_line_to(cr, 128 + 124 * std::cos(a1), 128 + 124 * std::sin(a1));
        cairo_close_path(cr);
    }
    // All wedges form one path and share this gradient, which reaches zero alpha at 124, the same
    // radius as their tips, so the rays have no hard ends.
    RadialGradient(cr, 128, 128, 124, Hex(0xffffff, 0.7), Hex(0xffe38a, 0));
    cairo_fill(cr);
}

// The size is in 1x design units and must match the coordinates fixed in the painter.
Asset Make(const std::string& name, double w, double h, std::function<void(cairo_t*)> paint) {
    Asset a;
    a.path = "UI/Daily/" + name;
    a.width = w;
    a.height = h;
    a.paint = std::move(paint);
    return a;
}

}  // namespace

std::vector<Asset> DailyAssets() {
    std::vector<Asset> assets;
    assets.push_back(Make("cell_future", 56, 56, FutureCell));
    // A painter receives only the context, so the lambda supplies the direction.
    assets.push_back(Make("arrow_left", 64, 64, [](cairo_t* cr) { Arrow(cr, false); }));
    assets.push_back(Make("arrow_right", 64, 64, [](cairo_t* cr) { Arrow(cr, true); }));
    assets.push_back(Make("star", 128, 128, BigStar));
    assets.push_back(Make("rays", 256, 256, Rays));
    return assets;
}

}  // namespace artgen
