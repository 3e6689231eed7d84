// Suit outlines in a unit box (height 1, centred on the origin), scaled into place by SuitPath.
#include "Suits.h"

#include <cmath>

namespace artgen {

// Spells suits and ranks for file names and card faces, and builds the suit symbols as cairo
// paths. SuitPath moves and scales one of the unit outlines and leaves it as the current path, for
// the caller to fill or stroke; FillSuit goes on to paint it with a gradient. SpriteName joins
// RankText and SuitName, so an ace is "1" in image names, while RankLabel gives "A".
bool IsRed(Suit s) {
    return s == Suit::Hearts || s == Suit::Diamonds;
}

std::string SuitName(Suit s) {
    switch (s) {
        case Suit::Clubs:
            return "Clubs";
        case Suit::Hearts:
            return "Hearts";
        case Suit::Diamonds:
            return "Diamonds";
        case Suit::Spade:
            return "Spade";
    }
    // Each enumerator returns above, so this is reached just for a number cast to Suit that
    // matches none of them.
    return "";
}

std::string RankText(int rank) {
    switch (rank) {
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        // There is no range check: 1 to 10 become digits, and so would any number outside 1 to 13.
        default:
            return std::to_string(rank);
    }
}

std::string RankLabel(int rank) {
    return rank == 1 ? "A" : RankText(rank);
}

std::string SpriteName(int rank, Suit s) {
    return RankText(rank) + "_" + SuitName(s);
}

// The values repeat the widths of the outlines below and must change with them: the heart spans
// -0.52 to 0.52, hence 1.04, and the club 0.265 + 0.235 to each side, hence 1.0.
double SuitAspect(Suit s) {
    switch (s) {
        case Suit::Clubs:
            return 1.0;
        case Suit::Hearts:
            return 1.04;
        case Suit::Diamonds:
            return 0.78;
        case Suit::Spade:
            return 0.96;
    }
    return 1.0;
}

namespace {

void Heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.16, 0.32, -0.52, 0.12, -0.52, -0.17);
    cairo_curve_to(cr, -0.52, -0.38, -0.38, -0.5, -0.25, -0.5);
    cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0, -0.3);
    cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
    cairo_curve_to(cr, 0.38, -0.5, 0.52, -0.38, 0.52, -0.17);
    cairo_curve_to(cr, 0.52, 0.12, 0.16, 0.32, 0, 0.5);
    cairo_close_path(cr);
}

void Diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.11, -0.32, 0.24, -0.16, 0.39, 0);
    cairo_curve_to(cr, 0.24, 0.16, 0.11, 0.32, 0, 0.5);
    cairo_curve_to(cr, -0.11, 0.32, -0.24, 0.16, -0.39, 0);
    cairo_curve_to(cr, -0.24, -0.16, -0.11, -0.32, 0, -0.5);
    cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.16, -0.3, 0.48, -0.12, 0.48, 0.12);
    cairo_curve_to(cr, 0.48, 0.29, 0.37, 0.38, 0.25, 0.38);
    // The lobe turns in to the stem at (0.045, 0.27), and the stem then flares to 0.19 at the
    // foot; the left side mirrors these points.
    cairo_curve_to(cr, 0.15, 0.38, 0.08, 0.33, 0.045, 0.27);
    cairo_curve_to(cr, 0.05, 0.38, 0.1, 0.46, 0.19, 0.5);
    cairo_line_to(cr, -0.19, 0.5);
    cairo_curve_to(cr, -0.1, 0.46, -0.05, 0.38, -0.045, 0.27);
    cairo_curve_to(cr, -0.08, 0.33, -0.15, 0.38, -0.25, 0.38);
    cairo_curve_to(cr, -0.37, 0.38, -0.48, 0.29, -0.48, 0.12);
    cairo_curve_to(cr, -0.48, -0.12, -0.16, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

// Three leaves and a flared stem; every sub-path runs clockwise so the non-zero fill unites them.
void Club(cairo_t* cr) {
    const double r = 0.235;
    Circle(cr, 0, -0.265, r);
    Circle(cr, -0.265, 0.105, r);
    Circle(cr, 0.265, 0.105, r);
    // The three leaves leave a gap around this point, the nearest leaf centre being about 0.27
    // away at radius 0.235; the small circle closes it.
    Circle(cr, 0, 0.04, 0.13);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.05, 0.05);
    cairo_line_to(cr, 0.05, 0.05);
    cairo_curve_to(cr, 0.05, 0.3, 0.1, 0.44, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.1, 0.44, -0.05, 0.3, -0.05, 0.05);
    cairo_close_path(cr);
}

}  // namespace

void SuitPath(cairo_t* cr, Suit s, double cx, double cy, double height, bool flip) {
    // The path is not part of the state that save and restore handle, so the outline stays in
    // place while the scale is undone, and a later stroke keeps its normal line width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, height, height);
    if (flip) cairo_rotate(cr, M_PI);
    switch (s) {
        case Suit::Clubs:
            Club(cr);
            break;
        case Suit::Hearts:
            Heart(cr);
            break;
        case Suit::Diamonds:
            Diamond(cr);
            break;
        case Suit::Spade:
            Spade(cr);
            break;
    }
    cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit s, double cx, double cy, double height, Color color, bool flip) {
    SuitPath(cr, s, cx, cy, height, flip);
    const double top = cy - height / 2;
    const double bottom = cy + height / 2;
    const Color light = Lighten(color, 0.14);
    const Color dark = Darken(color, 0.08);
    // The gradient is set in the caller's coordinates, after the symbol's half turn was undone.
    // Swapping the colours keeps the light at the symbol's own top, which now points down.
    if (flip) {
        VerticalGradient(cr, top, bottom, dark, light);
    } else {
        VerticalGradient(cr, top, bottom, light, dark);
    }
    // The club's circles and stem overlap; an even-odd rule left set by the caller would punch
    // holes there. The winding rule stays set afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

}  // namespace artgen
