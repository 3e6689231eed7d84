// Metal and enamel look: every badge is a shape filled with a two-stop metal gradient, a darker
// rim and a highlight, so the set reads as one family.
#include "Badges.h"

#include <cmath>
#include <string>

#include "Draw.h"
#include "Fonts.h"
#include "Icons.h"
#include "Suits.h"

namespace artgen {
namespace {

// Paints the stars, trophies, lock, medals and avatar of the interface and lists them as assets.
// Simple painters build up a picture from back to front: shadow, body, rim, highlight. Medal is
// the common base of the leaderboard places and the achievements, which differ in metal, ribbon
// and the symbol painted in the middle. BadgeAssets only packs the painters into assets; they run
// later, when an asset is rendered, so whatever they refer to must still exist then.
struct Metal {
    Color light, mid, dark;
};

// The colours run light, mid, dark, the order in which MetalFill lays them from top to bottom.
const Metal kGold{Hex(0xffe9a0), Hex(0xf2b632), Hex(0xa86d12)};
const Metal kSilver{Hex(0xffffff), Hex(0xc6ccd6), Hex(0x7b8594)};
const Metal kBronze{Hex(0xf7c9a0), Hex(0xc98149), Hex(0x7e4522)};

// Sets the source only; the caller still has to fill its path. y0 and y1 are the top and bottom of
// the shape, and the mid tone sits 45% of the way down: for the trophy's base, 76 to 88, that is y
// = 81.4.
void MetalFill(cairo_t* cr, const Metal& m, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, m.light.r, m.light.g, m.light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, m.mid.r, m.mid.g, m.mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, m.dark.r, m.dark.g, m.dark.b);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

void StarBadge(cairo_t* cr, bool filled) {
    // The shadow is the same star 1.5 units lower, painted first so that only its lower edge
    // shows.
    StarPath(cr, 24, 26, 21, 9.5, 5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    StarPath(cr, 24, 24.5, 21, 9.5, 5);
    // Set before the branch, so the rims of both kinds get rounded points.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (filled) {
        MetalFill(cr, kGold, 4, 44);
        // Keeps the path, so the rim is stroked along the very outline just filled.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0xb57612));
        cairo_stroke(cr);
        StarPath(cr, 24, 24.5, 12, 5.4, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_fill(cr);
    } else {
        // The same outline and rim width as the filled star, so swapping the two images does not
        // move the edge.
        VerticalGradient(cr, 4, 44, Hex(0x5b6470), Hex(0x3b424c));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0x2a3038));
        cairo_stroke(cr);
    }
}

// The parts are painted from back to front: shadow, handles, cup, base, lip, then highlight and
// star. All of them are centred on x = 48, so a change on one side needs its mirror on the other,
// for example 22 and 74.
void Trophy(cairo_t* cr, const Metal& m) {
    // Shadow under the base.
    cairo_save(cr);
    cairo_translate(cr, 48, 90);
    // Flattens the circle of radius 28 into an ellipse 56 wide and about 12 high.
    cairo_scale(cr, 1, 0.22);
    Circle(cr, 0, 0, 28);
    // Ends the squashed scale but keeps the path, which cairo does not save or restore with the
    // rest of the state.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // Handles.
    cairo_new_sub_path(cr);
    // With y pointing down, this arc passes through the leftmost point, x = 13. The negative arc
    // for the other handle runs the opposite way round and passes through x = 83. The new
    // sub-paths stop cairo from joining the two with a line.
    cairo_arc(cr, 24, 32, 11, M_PI * 0.5, M_PI * 1.5);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 72, 32, 11, M_PI * 0.5, -M_PI * 0.5);
    cairo_set_line_width(cr, 5.5);
    SetColor(cr, m.dark);
    cairo_stroke(cr);
    // Stroking used up the path, so it is built again. The 3-unit stroke over the 5.5-unit one
    // leaves a dark rim of 1.25 on each side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 24, 32, 11, M_PI * 0.5, M_PI * 1.5);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 72, 32, 11, M_PI * 0.5, -M_PI * 0.5);
    cairo_set_line_width(cr, 3);
    SetColor(cr, m.mid);
    cairo_stroke(cr);
    // Cup, stem and base.
    cairo_move_to(cr, 22, 14);
    // Goes round clockwise from the top left: rim, right side, stem, foot, then back up the left
    // side.
    cairo_line_to(cr, 74, 14);
    cairo_curve_to(cr, 74, 42, 64, 56, 52, 58);
    cairo_line_to(cr, 52, 68);
    cairo_curve_to(cr, 52, 72, 60, 74, 62, 76);
    cairo_line_to(cr, 34, 76);
    cairo_curve_to(cr, 36, 74, 44, 72, 44, 68);
    cairo_line_to(cr, 44, 58);
    cairo_curve_to(cr, 32, 56, 22, 42, 22, 14);
    cairo_close_path(cr);
    MetalFill(cr, m, 14, 76);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, m.dark);
    cairo_stroke(cr);
    RoundedRect(cr, 28, 76, 40, 12, 3);
    // Each part gets a gradient over its own height, so base and lip each run from light to dark
    // instead of continuing the cup's shading.
    MetalFill(cr, m, 76, 88);
    cairo_fill_preserve(cr);
    SetColor(cr, m.dark);
    cairo_stroke(cr);
    // Painted after the cup, so that it covers the cup's top edge at y = 14.
    RoundedRect(cr, 19, 10, 58, 7, 3);
    MetalFill(cr, m, 10, 17);
    cairo_fill_preserve(cr);
    SetColor(cr, m.dark);
    cairo_stroke(cr);
    // A highlight down the cup's left side and a star on its front.
    cairo_move_to(cr, 30, 20);
    cairo_curve_to(cr, 30, 36, 34, 45, 40, 50);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_stroke(cr);
    StarPath(cr, 48, 34, 10, 4.3, 5);
    SetColor(cr, WithAlpha(m.light, 0.95));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, m.dark);
    cairo_stroke(cr);
}

void Lock(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The upper half circle, continued downwards by a straight leg on each side. The legs end at y
    // = 24, just under the top of the body at y = 23, which is painted later and hides their ends.
    cairo_arc(cr, 24, 20, 9, M_PI, 2 * M_PI);
    cairo_line_to(cr, 33, 24);
    cairo_move_to(cr, 15, 24);
    cairo_line_to(cr, 15, 20);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0x6b737e));
    cairo_stroke(cr);
    // The same shackle again, 3 units wide over 6, which leaves a dark rim of 1.5 on each side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 24, 20, 9, M_PI, 2 * M_PI);
    cairo_line_to(cr, 33, 24);
    cairo_move_to(cr, 15, 24);
    cairo_line_to(cr, 15, 20);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xc9cfd8));
    cairo_stroke(cr);
    RoundedRect(cr, 9, 23, 30, 22, 5);
    MetalFill(cr, kGold, 23, 45);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kGold.dark);
    cairo_stroke(cr);
    Circle(cr, 24, 31.5, 3.4);
    cairo_move_to(cr, 22.4, 32);
    cairo_line_to(cr, 21.6, 39);
    cairo_line_to(cr, 26.4, 39);
    cairo_line_to(cr, 25.6, 32);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x5a3b0c));
    cairo_fill(cr);
}

// A round medal on a two-tailed ribbon with a symbol in its middle.
void Medal(cairo_t* cr, const Metal& m, Color ribbon, const std::function<void(cairo_t*)>& symbol) {
    // Side -1 paints the left tail and 1 the right one, mirrored about x = 48: the outer top
    // corner lies at 24 and at 72. The tops start at y = 52, inside the disc painted afterwards,
    // so they are hidden.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 48 + side * 6, 52);
        cairo_line_to(cr, 48 + side * 24, 52);
        cairo_line_to(cr, 48 + side * 30, 90);
        cairo_line_to(cr, 48 + side * 21, 84);
        cairo_line_to(cr, 48 + side * 14, 92);
        cairo_close_path(cr);
        SetColor(cr, side < 0 ? ribbon : Darken(ribbon, 0.15));
        cairo_fill(cr);
    }
    Circle(cr, 48, 43, 36);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    Circle(cr, 48, 41, 36);
    MetalFill(cr, m, 5, 77);
    cairo_fill(cr);
    Circle(cr, 48, 41, 29);
    // Light and dark change places, so this ring is shaded against the outer one and looks sunk
    // in. The span 12 to 70 is the ring's own height, 41 - 29 to 41 + 29.
    MetalFill(cr, Metal{m.dark, m.mid, m.light}, 12, 70);
    cairo_fill(cr);
    Circle(cr, 48, 41, 26.5);
    RadialGradient(cr, 44, 32, 34, Lighten(ribbon, 0.2), Darken(ribbon, 0.3));
    cairo_fill(cr);
    cairo_save(cr);
    // Symbols are drawn on a 48-unit grid. At 0.8 that is 38.4 wide, half of it 19.2, so the
    // grid's centre (24, 24) lands on the medal's centre (48, 41). The grid's corners lie about 27
    // units out, beyond the face's radius of 26.5, so a symbol should keep clear of them.
    cairo_translate(cr, 48 - 19.2, 41 - 19.2);
    cairo_scale(cr, 0.8, 0.8);
    symbol(cr);
    cairo_restore(cr);
}

// One achievement medal: the name ends up in the file name, the metal points to one of the
// constants above, and the symbol paints on the 48-unit grid that Medal sets up.
struct Achievement {
    const char* name;
    const Metal* metal;
    Color ribbon;
    std::function<void(cairo_t*)> symbol;
};

void GlyphSymbol(cairo_t* cr, const char* glyph) {
    DrawGlyph(cr, glyph, Hex(0xffffff));
}

const std::vector<Achievement>& Achievements() {
    // Built on the first call and kept until the program ends, which the painters made in
    // BadgeAssets need, because they hold references to its entries.
    static const std::vector<Achievement> list = {
        {"first_win", &kBronze, Hex(0x2f9a44),
         [](cairo_t* cr) {
             // A small playing card, centred on x = 24, with its letter in the upper left corner
             // and a heart below.
             RoundedRect(cr, 14, 7, 20, 30, 3);
             SetColor(cr, Hex(0xffffff));
             cairo_fill(cr);
             TextPath(cr, Font::CondensedBold, 9, "A", 18.5, 10, Align::Center);
             SetColor(cr, Hex(0xcf1b2b));
             cairo_fill(cr);
             FillSuit(cr, Suit::Hearts, 24, 27, 11, Hex(0xcf1b2b));
         }},
        {"win_streak", &kSilver, Hex(0xd2383f),
         [](cairo_t* cr) {
             // A flame.
             cairo_move_to(cr, 24, 5);
             cairo_curve_to(cr, 28, 14, 37, 19, 36, 30);
             cairo_curve_to(cr, 35, 38, 29, 43, 24, 43);
             cairo_curve_to(cr, 17, 43, 12, 38, 12, 31);
             cairo_curve_to(cr, 12, 24, 17, 21, 18, 14);
             cairo_curve_to(cr, 21, 17, 22, 20, 22, 23);
             cairo_curve_to(cr, 25, 19, 25, 11, 24, 5);
             cairo_close_path(cr);
             SetColor(cr, Hex(0xffd36b));
             cairo_fill(cr);
             // The white core, painted over the yellow flame and lying within its height.
             cairo_move_to(cr, 24, 22);
             cairo_curve_to(cr, 27, 28, 31, 31, 30, 36);
             cairo_curve_to(cr, 29, 40, 26, 42, 24, 42);
             cairo_curve_to(cr, 20, 42, 17.5, 39, 18, 35);
             cairo_curve_to(cr, 18.5, 30, 23, 28, 24, 22);
             cairo_close_path(cr);
             SetColor(cr, Hex(0xffffff));
             cairo_fill(cr);
         }},
        {"speed", &kGold, Hex(0x2b6fd0),
         [](cairo_t* cr) {
             // A lightning bolt.
             cairo_move_to(cr, 28, 4);
             cairo_line_to(cr, 12, 27);
             cairo_line_to(cr, 22, 27);
             cairo_line_to(cr, 18, 44);
             cairo_line_to(cr, 36, 19);
             cairo_line_to(cr, 26, 19);
             cairo_close_path(cr);
             SetColor(cr, Hex(0xffe07a));
             cairo_fill(cr);
         }},
        {"few_moves", &kSilver, Hex(0x7b4fc4), [](cairo_t* cr) { GlyphSymbol(cr, "check"); }},
        {"vegas", &kGold, Hex(0x1f7a4d),
         [](cairo_t* cr) {
             Circle(cr, 24, 24, 17);
             SetColor(cr, Hex(0xffe07a));
             cairo_fill(cr);
             // An engraved ring inside the coin's edge: radius 13.5 on a disc of 17.
             Circle(cr, 24, 24, 13.5);
             cairo_set_line_width(cr, 1.4);
             SetColor(cr, Hex(0xb57612));
             cairo_stroke(cr);
             TextPath(cr, Font::SansBold, 16, "$", 24, 16, Align::Center);
             SetColor(cr, Hex(0x8a5a0c));
             cairo_fill(cr);
         }},
        {"daily", &kBronze, Hex(0xf08a1c), [](cairo_t* cr) { GlyphSymbol(cr, "calendar"); }},
        {"level", &kGold, Hex(0xd2383f),
         [](cairo_t* cr) {
             cairo_move_to(cr, 24, 7);
             cairo_line_to(cr, 39, 23);
             cairo_line_to(cr, 30, 23);
             cairo_line_to(cr, 30, 40);
             cairo_line_to(cr, 18, 40);
             cairo_line_to(cr, 18, 23);
             cairo_line_to(cr, 9, 23);
             cairo_close_path(cr);
             SetColor(cr, Hex(0xffffff));
             cairo_fill(cr);
         }},
        {"collector", &kSilver, Hex(0x0f6b70), [](cairo_t* cr) { GlyphSymbol(cr, "themes"); }},
        {"master", &kGold, Hex(0x6e1830),
         [](cairo_t* cr) {
             // Two by two around the centre (24, 24), 9 units off each way. White and pink stand
             // for the black and red suits, as both have to show on the dark ribbon colour.
             FillSuit(cr, Suit::Spade, 15, 15, 13, Hex(0xffffff));
             FillSuit(cr, Suit::Hearts, 33, 15, 13, Hex(0xffb3b8));
             FillSuit(cr, Suit::Clubs, 15, 33, 13, Hex(0xffffff));
             FillSuit(cr, Suit::Diamonds, 33, 33, 13, Hex(0xffb3b8));
         }},
    };
    return list;
}

// A leaderboard place: a medal with the place number on it.
void PlaceMedal(cairo_t* cr, int place) {
    // Any place other than 1 or 2 gets bronze and the green ribbon; BadgeAssets asks for 1 to 3.
    const Metal* metal = place == 1 ? &kGold : place == 2 ? &kSilver : &kBronze;
    const Color ribbon = place == 1 ? Hex(0xd2383f) : place == 2 ? Hex(0x2b6fd0) : Hex(0x2f9a44);
    // Capturing by reference is enough here, because Medal calls the symbol before it returns.
    Medal(cr, *metal, ribbon, [&](cairo_t* c) {
        TextPath(c, Font::SansBold, 26, std::to_string(place), 24, 11, Align::Center);
        SetColor(c, Hex(0xffffff));
        cairo_fill(c);
    });
}

// The picture of a player without one: a head and shoulders in a disc.
void Avatar(cairo_t* cr) {
    Circle(cr, 32, 32, 31);
    VerticalGradient(cr, 1, 63, Hex(0x8fa0b3), Hex(0x5d6b7c));
    cairo_fill(cr);
    cairo_save(cr);
    Circle(cr, 32, 32, 30);
    // The shoulders reach down to y = 62 and out to x = 11 and 53, past the disc's edge, so the
    // clip cuts them to its round shape.
    cairo_clip(cr);
    Circle(cr, 32, 25, 11);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 32, 62, 21, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xe9eef3));
    cairo_fill(cr);
    // Lifts the clip before the rim is stroked; otherwise the part of the rim outside radius 30
    // would be cut off.
    cairo_restore(cr);
    Circle(cr, 32, 32, 30.5);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xffffff, 0.8));
    cairo_stroke(cr);
}

// Leaves the other fields at their defaults, so a badge is written at every requested scale, keeps
// its transparency and is drawn by the vector painter.
Asset Make(const std::string& name, double w, double h, std::function<void(cairo_t*)> paint) {
    Asset a;
    a.path = "UI/Badge/" + name;
    a.width = w;
    a.height = h;
    a.paint = std::move(paint);
    return a;
}

}  // namespace

std::vector<Asset> BadgeAssets() {
    std::vector<Asset> assets;
    assets.push_back(Make("star_filled", 48, 48, [](cairo_t* cr) { StarBadge(cr, true); }));
    assets.push_back(Make("star_empty", 48, 48, [](cairo_t* cr) { StarBadge(cr, false); }));
    assets.push_back(Make("trophy_bronze", 96, 96, [](cairo_t* cr) { Trophy(cr, kBronze); }));
    assets.push_back(Make("trophy_silver", 96, 96, [](cairo_t* cr) { Trophy(cr, kSilver); }));
    assets.push_back(Make("trophy_gold", 96, 96, [](cairo_t* cr) { Trophy(cr, kGold); }));
    assets.push_back(Make("lock", 48, 48, Lock));
    for (int place = 1; place <= 3; ++place) {
        // The place is captured by value, since the loop variable is gone by the time the painter
        // runs.
        assets.push_back(
            Make("medal_" + std::to_string(place), 96, 96, [place](cairo_t* cr) { PlaceMedal(cr, place); }));
    }
    assets.push_back(Make("avatar", 64, 64, Avatar));
    for (const Achievement& a : Achievements()) {
        // The painter refers to the entry in the static list, not to a local copy, so it is still
        // valid at rendering time.
        assets.push_back(Make(std::string("achievement_") + a.name, 96, 96,
                              [&a](cairo_t* cr) { Medal(cr, *a.metal, a.ribbon, a.symbol); }));
    }
    return assets;
}

}  // namespace artgen
