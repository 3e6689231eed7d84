// Paints the empty-place marks as light outlines over a faint dark well, so they read on every
// background without competing with the cards.
#include "Places.h"

#include <cmath>
#include <string>

#include "CardFaces.h"
#include "Draw.h"
#include "Fonts.h"
#include "Suits.h"

namespace artgen {
namespace {

const Color kInk{1, 1, 1, 0.42};

void Well(cairo_t* cr) {
    RoundedRect(cr, 1.5, 1.5, kCardWidth - 3, kCardHeight - 3, kCardRadius - 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kInk);
    cairo_stroke(cr);
}

void Letter(cairo_t* cr, const char* text, double cap, double y) {
    TextPath(cr, Font::SerifBold, cap, text, kCardWidth / 2, y, Align::Center);
    SetColor(cr, kInk);
    cairo_fill(cr);
}

void Tableau(cairo_t* cr) {
    Well(cr);
    Letter(cr, "K", 52, kCardHeight / 2 - 26);
}

void Foundation(cairo_t* cr) {
    Well(cr);
    Letter(cr, "A", 52, kCardHeight / 2 - 26);
}

void SuitFoundation(cairo_t* cr, Suit s) {
    Well(cr);
    // The outline is the outer half of a wide stroke, so the club's overlapping lobes show one
    // contour rather than every circle they are built from.
    const double cx = kCardWidth / 2, cy = kCardHeight / 2 + 4, size = 62;
    cairo_push_group(cr);
    SuitPath(cr, s, cx, cy, size);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    SuitPath(cr, s, cx, cy, size);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16 / kInk.a);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kInk.a);
    Letter(cr, "A", 17, 12);
}

// Two arrows chasing each other around a circle: tap to turn the waste over.
void RecycleArrows(cairo_t* cr, Color ink) {
    const double cx = kCardWidth / 2, cy = kCardHeight / 2, r = 26;
    for (int k = 0; k < 2; ++k) {
        const double a0 = -M_PI * 0.85 + k * M_PI, a1 = a0 + M_PI * 0.72;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, ink);
        cairo_stroke(cr);
        // Head at the end of the arc, pointing along it.
        const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
        cairo_move_to(cr, hx + tx * 12, hy + ty * 12);
        cairo_line_to(cr, hx + nx * 10 - tx * 2, hy + ny * 10 - ty * 2);
        cairo_line_to(cr, hx - nx * 10 - tx * 2, hy - ny * 10 - ty * 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void StockRecycle(cairo_t* cr) {
    Well(cr);
    RecycleArrows(cr, Color{1, 1, 1, 0.55});
}

// The stock is empty and no recycle is left: the arrows are dimmed and struck through.
void StockVegas(cairo_t* cr) {
    Well(cr);
    RecycleArrows(cr, Color{1, 1, 1, 0.22});
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    Circle(cr, cx, cy, 40);
    cairo_move_to(cr, cx - 28, cy + 28);
    cairo_line_to(cr, cx + 28, cy - 28);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Color{1, 0.45, 0.42, 0.75});
    cairo_stroke(cr);
}

Asset Make(const std::string& name, std::function<void(cairo_t*)> paint) {
    Asset a;
    a.path = "UI/Place/" + name;
    a.width = kCardWidth;
    a.height = kCardHeight;
    a.paint = std::move(paint);
    return a;
}

}  // namespace

std::vector<Asset> PlaceAssets() {
    std::vector<Asset> assets;
    assets.push_back(Make("tableau", Tableau));
    assets.push_back(Make("foundation", Foundation));
    for (Suit s : kSuits) {
        assets.push_back(Make("foundation_" + SuitName(s), [s](cairo_t* cr) { SuitFoundation(cr, s); }));
    }
    assets.push_back(Make("stock_recycle", StockRecycle));
    assets.push_back(Make("stock_vegas", StockVegas));
    return assets;
}

}  // namespace artgen
