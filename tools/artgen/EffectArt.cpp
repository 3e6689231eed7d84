// Effect sprites are mostly light on transparent: they are meant to be drawn additively or faded,
// so their edges fall off smoothly to zero alpha.
#include "EffectArt.h"

#include <cmath>
#include <string>

#include "CardFaces.h"
#include "Draw.h"
#include "Fonts.h"
#include "Suits.h"

namespace artgen {
namespace {

// Paints the effect sprites and lists them as assets with fixed sizes. EffectAssets binds each
// name and size to a painter, and the painters build on Glow for soft light and Twinkle for sharp
// sparks, laid from back to front. Their coordinates are written for the size given in the list,
// so the two must change together. The card-sized sprites share kMargin, which sets both their
// size and where the card lies within them.
void Glow(cairo_t* cr, double cx, double cy, double r, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A four-pointed star whose inner corners lie at only 18 percent of the radius, which gives long
// thin spikes.
void Twinkle(cairo_t* cr, double cx, double cy, double r, Color c) {
    StarPath(cr, cx, cy, r, r * 0.18, 4);
    SetColor(cr, c);
    cairo_fill(cr);
}

// A suit symbol in a burst of light, in the suit's colour family.
void SuitBurst(cairo_t* cr, Suit s) {
    const Color tint = IsRed(s) ? Hex(0xff6a5a) : Hex(0x8fd3ff);
    Glow(cr, 32, 32, 32, WithAlpha(tint, 0.75));
    for (int i = 0; i < 8; ++i) {
        // The offset of 22.5 degrees keeps the eight sparks off the horizontal and vertical axes;
        // large ones on the wider ring alternate with small ones closer in.
        const double a = i * M_PI / 4 + M_PI / 8;
        const double r = (i % 2 == 0) ? 26 : 21;
        Twinkle(cr, 32 + r * std::cos(a), 32 + r * std::sin(a), i % 2 == 0 ? 5 : 3.5, Hex(0xffffff, 0.9));
    }
    FillSuit(cr, s, 32, 32, 30, Hex(0xffffff));
    // The outline gets a path of its own, set again with the same centre and size as the filled
    // symbol.
    SuitPath(cr, s, 32, 32, 30);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, WithAlpha(tint, 0.9));
    cairo_stroke(cr);
}

void Sparkle(cairo_t* cr) {
    Glow(cr, 16, 16, 16, Hex(0xfff2c0, 0.8));
    Twinkle(cr, 16, 16, 15, Hex(0xffffff));
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    // Turns the smaller star by 45 degrees so that its spikes fall between those of the large one.
    cairo_rotate(cr, M_PI / 4);
    Twinkle(cr, 0, 0, 8, Hex(0xffffff, 0.8));
    cairo_restore(cr);
}

void Ripple(cairo_t* cr) {
    // Each ring inwards is thinner and fainter: radii 44, 42.4 and 40.8, widths 3, 2 and 1, alphas
    // 0.55, 0.40 and 0.25.
    for (int i = 0; i < 3; ++i) {
        Circle(cr, 48, 48, 44 - i * 1.6);
        cairo_set_line_width(cr, 3 - i);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55 - i * 0.15);
        cairo_stroke(cr);
    }
    Glow(cr, 48, 48, 44, Color{1, 1, 1, 0.18});
}

// The outline is stroked before the fill, so the fill covers its inner half and 2 of the 4 units
// stay visible around the glyph. The gradient spans exactly the cap height, from 5 to 39.
void Digit(cairo_t* cr, const std::string& text) {
    const double cap = 34;
    TextPath(cr, Font::CondensedBold, cap, text, 16, 5, Align::Center, 28);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x5a3606));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 5, 0, 5 + cap);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.78);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.82, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.55, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Card-sized sprites carry a 6 px margin so the glow or shadow can spread past the card's edge.
constexpr double kMargin = 6;

void CardOutline(cairo_t* cr) {
    // Goes from the outermost ring inwards while alpha rises from 0.12 to 0.37, so the glow
    // strengthens towards the card. Strokes are 2 wide at steps of 1, so neighbouring rings
    // overlap and leave no gaps.
    for (int i = 6; i >= 1; --i) {
        RoundedRect(cr, kMargin - i, kMargin - i, kCardWidth + 2 * i, kCardHeight + 2 * i, kCardRadius + i);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 1.0, 0.84, 0.3, 0.12 + 0.05 * (6 - i));
        cairo_stroke(cr);
    }
    RoundedRect(cr, kMargin - 0.5, kMargin - 0.5, kCardWidth + 1, kCardHeight + 1, kCardRadius + 0.5);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0xffd84a));
    cairo_stroke(cr);
}

void CardShadow(cairo_t* cr) {
    // The card's shape starts 2 lower and is 2 shorter, so its bottom edge stays at 174 and the
    // spread of 6 ends exactly at the sprite's lower edge, 180.
    SoftShadow(cr, kMargin, kMargin + 2, kCardWidth, kCardHeight - 2, kCardRadius, kMargin, 0.5);
    RoundedRect(cr, kMargin, kMargin + 2, kCardWidth, kCardHeight - 2, kCardRadius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
}

// Prefixes the name with the effects folder and takes over the painter.
Asset Make(const std::string& name, double w, double h, std::function<void(cairo_t*)> paint) {
    Asset a;
    a.path = "UI/Effect/" + name;
    a.width = w;
    a.height = h;
    a.paint = std::move(paint);
    return a;
}

}  // namespace

std::vector<Asset> EffectAssets() {
    std::vector<Asset> assets;
    for (Suit s : kSuits) {
        // The suit is captured by value because the painter is kept and run after this loop has
        // moved on; the digits below copy their text for the same reason.
        assets.push_back(Make("suit_" + SuitName(s), 64, 64, [s](cairo_t* cr) { SuitBurst(cr, s); }));
    }
    assets.push_back(Make("sparkle", 32, 32, Sparkle));
    assets.push_back(Make("ripple", 96, 96, Ripple));
    assets.push_back(Make("glow", 128, 128, [](cairo_t* cr) { Glow(cr, 64, 64, 64, Hex(0xfff0c0, 0.9)); }));
    for (int d = 0; d <= 9; ++d) {
        const std::string text = std::to_string(d);
        assets.push_back(Make("digit_" + text, 32, 44, [text](cairo_t* cr) { Digit(cr, text); }));
    }
    assets.push_back(Make("digit_plus", 32, 44, [](cairo_t* cr) { Digit(cr, "+"); }));
    // The card plus a margin on both sides makes these sprites 132 by 180.
    assets.push_back(Make("card_outline", kCardWidth + 2 * kMargin, kCardHeight + 2 * kMargin, CardOutline));
    assets.push_back(Make("card_shadow", kCardWidth + 2 * kMargin, kCardHeight + 2 * kMargin, CardShadow));
    return assets;
}

}  // namespace artgen
