// Paints the card backs: a white rim around a rounded panel filled with a repeating pattern, every
// pattern symmetric under a half turn so a back looks the same either way up.
#include "CardBacks.h"

#include <cmath>

#include "CardFaces.h"
#include "Draw.h"
#include "Fonts.h"
#include "Suits.h"

namespace artgen {
namespace {

// Builds the card-back artwork and the list of assets that carry it. BackAssets makes an entry for
// each back style and each face set, and each entry holds a paint callback that calls DrawBack
// with a fixed id. DrawBack lays down the blank card, clips to the rounded panel and runs the
// painter stored at that id in kPainters. The painters can therefore draw well past the panel and
// leave the trimming to the clip. The ids in BackStyles, the order of kPainters and the special
// case in DrawBack must stay in step.
constexpr double kInset = 6;
constexpr double kPanelX = kInset, kPanelY = kInset;
constexpr double kPanelW = kCardWidth - 2 * kInset, kPanelH = kCardHeight - 2 * kInset;
// The card is 120 x 168, so the centre is (60, 84), which is also the centre of the 108 x 156
// panel.
constexpr double kCx = kCardWidth / 2, kCy = kCardHeight / 2;

void PanelPath(cairo_t* cr) {
    RoundedRect(cr, kPanelX, kPanelY, kPanelW, kPanelH, 5);
}

// Fills the whole panel, so it has to run before the pattern. The glow is centred a little above
// the middle, at 84 * 0.8 = 67.2.
void PanelBase(cairo_t* cr, Color c) {
    PanelPath(cr);
    RadialGradient(cr, kCx, kCy * 0.8, kPanelH * 0.75, Lighten(c, 0.12), Darken(c, 0.18));
    cairo_fill(cr);
}

// A fine rule just inside the panel edge, in the pattern's accent colour.
void InnerFrame(cairo_t* cr, Color c, double inset = 3.5, double width = 0.9) {
    RoundedRect(cr, kPanelX + inset, kPanelY + inset, kPanelW - 2 * inset, kPanelH - 2 * inset, 3);
    cairo_set_line_width(cr, width);
    SetColor(cr, c);
    cairo_stroke(cr);
}

void Lattice(cairo_t* cr) {
    const Color base = Hex(0xb3202c), line = Hex(0xf6d0c8, 0.38);
    PanelBase(cr, base);
    const double step = 8;
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, line);
    // Each line runs at 45 degrees and moves 168 sideways over the card's height. Starting at -168
    // lets the first one end in the bottom left corner, so no part of the panel is left without
    // lines.
    for (double d = -kCardHeight; d < kCardWidth + kCardHeight; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kCardHeight, kCardHeight);
        cairo_move_to(cr, d + 2.2, 0);
        cairo_line_to(cr, d + 2.2 + kCardHeight, kCardHeight);
        cairo_move_to(cr, d, kCardHeight);
        cairo_line_to(cr, d + kCardHeight, 0);
        cairo_move_to(cr, d + 2.2, kCardHeight);
        cairo_line_to(cr, d + 2.2 + kCardHeight, 0);
    }
    // One stroke for the whole path keeps the translucent colour even. Stroking line by line would
    // darken every crossing.
    cairo_stroke(cr);
    // An oval medallion with the four suits in the middle.
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    // The scale applies just while the circle is added to the path, giving radii of 25 and 32.5.
    // The path survives the restore, and stroking it afterwards keeps the outline equally wide all
    // round.
    cairo_scale(cr, 1, 1.3);
    Circle(cr, 0, 0, 25);
    cairo_restore(cr);
    SetColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, Hex(0xf6d9a0));
    cairo_stroke(cr);
    const Color ivory = Hex(0xfbeee0);
    FillSuit(cr, Suit::Spade, kCx, kCy - 15, 13, ivory);
    FillSuit(cr, Suit::Hearts, kCx, kCy + 15, 13, ivory, true);
    FillSuit(cr, Suit::Diamonds, kCx - 12, kCy, 12, ivory);
    FillSuit(cr, Suit::Clubs, kCx + 12, kCy, 12, ivory);
    InnerFrame(cr, Hex(0xf6d9a0, 0.9));
}

void Waves(cairo_t* cr) {
    const Color base = Hex(0x1d5aa6);
    PanelBase(cr, base);
    // Overlapping scale rows; each scale is a few concentric arcs.
    const double r = 11;
    int row = 0;
    // Rows are 5.5 apart but scales are 11 tall, so each row covers the lower part of the one
    // before it. The rows must be painted from top to bottom.
    for (double y = kPanelY - 4; y < kCardHeight + r; y += r * 0.5, ++row) {
        // Odd rows move by 11, half the 22 spacing, so their scales sit between those of the row
        // above.
        const double shift = (row % 2) * r;
        for (double x = -r + shift; x < kCardWidth + 2 * r; x += 2 * r) {
            for (int ring = 0; ring < 4; ++ring) {
                // Rings shrink from 11 to 8.36, 5.72 and 3.08. The largest goes first, because
                // each smaller one is painted over it in the other blue.
                const double rr = r * (1 - ring * 0.24);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
                cairo_line_to(cr, x, y);
                cairo_close_path(cr);
                SetColor(cr, ring % 2 == 0 ? Hex(0x2f74c4) : Hex(0x1b4f93));
                cairo_fill(cr);
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
            cairo_set_line_width(cr, 0.8);
            SetColor(cr, Hex(0xd6e8ff, 0.7));
            cairo_stroke(cr);
        }
    }
    InnerFrame(cr, Hex(0xeaf3ff, 0.9));
}

void Argyle(cairo_t* cr) {
    const Color base = Hex(0x1f7a4d);
    PanelBase(cr, base);
    const double w = 18, h = 26;
    for (int j = -1; j * h / 2 < kCardHeight + h; ++j) {
        for (int i = -1; i * w < kCardWidth + w; ++i) {
            // Odd rows shift by half a diamond, so the two greens interlock without gaps. The
            // offset of 6 puts a diamond on the card's centre: 3 * 18 + 6 = 60 and 6 * 13 + 6 =
            // 84, which lets the grid map onto itself in a half turn. Row -1 counts as odd because
            // -1 % 2 is -1, not 0.
            const double cx = i * w + ((j % 2 == 0) ? 0 : w / 2) + 6, cy = j * h / 2 + 6;
            cairo_move_to(cr, cx, cy - h / 2);
            cairo_line_to(cr, cx + w / 2, cy);
            cairo_line_to(cr, cx, cy + h / 2);
            cairo_line_to(cr, cx - w / 2, cy);
            cairo_close_path(cr);
            SetColor(cr, ((j % 2) == 0) ? Hex(0x2a9460) : Hex(0x176640));
            cairo_fill(cr);
        }
    }
    const double dashes[] = {2.2, 1.8};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 0.7);
    SetColor(cr, Hex(0xf0e2b6, 0.75));
    // The over-check lines run through the diamonds' centres, parallel to their edges.
    for (int i = -12; i < 20; ++i) {
        const double x = i * w + 6;
        cairo_move_to(cr, x - w * 8, 6 - h * 8);
        cairo_line_to(cr, x + w * 8, 6 + h * 8);
        cairo_move_to(cr, x + w * 8, 6 - h * 8);
        cairo_line_to(cr, x - w * 8, 6 + h * 8);
    }
    cairo_stroke(cr);
    // Dashing stays set on the context, so it is cleared here or the inner frame would be dashed
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
    InnerFrame(cr, Hex(0xf0e2b6, 0.9));
}

void Stars(cairo_t* cr) {
    const Color base = Hex(0x18254d);
    PanelBase(cr, base);
    const Color gold = Hex(0xe9c46a);
    // A half-drop grid of stars, alternating large and small.
    const double sx = 18, sy = 18;
    int row = 0;
    // Starting five rows above the centre puts row 5 at y = 84. Rows equally far above and below
    // it have the same parity, so large rows face large rows after a half turn.
    for (double y = kCy - sy * 5; y < kCardHeight + sy; y += sy, ++row) {
        const double shift = (row % 2) * sx / 2;
        for (double x = kCx - sx * 4 + shift; x < kCardWidth + sx; x += sx) {
            const bool big = (row % 2) == 0;
            StarPath(cr, x, y, big ? 4.2 : 2.2, big ? 1.7 : 0.9, 5);
            SetColor(cr, big ? gold : Hex(0xc9d4f5, 0.8));
            cairo_fill(cr);
        }
    }
    Circle(cr, kCx, kCy, 22);
    SetColor(cr, base);
    // The disc is filled with the base colour to hide the small stars behind the emblem, and its
    // path is kept for the gold ring.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, gold);
    cairo_stroke(cr);
    StarPath(cr, kCx, kCy + 1, 15, 6.2, 5);
    RadialGradient(cr, kCx, kCy - 4, 16, Lighten(gold, 0.4), Darken(gold, 0.15));
    cairo_fill(cr);
    InnerFrame(cr, WithAlpha(gold, 0.9));
}

void Hexagons(cairo_t* cr) {
    const Color base = Hex(0x0f6b70);
    PanelBase(cr, base);
    // Spacing for hexagons that stand on a point: neighbours are sqrt(3) * r = 14.7 apart, and
    // rows are 1.5 * r = 12.75 apart. The start values put one hexagon exactly on the card's
    // centre.
    const double r = 8.5, dx = r * std::sqrt(3.0), dy = r * 1.5;
    int row = 0;
    for (double y = kCy - dy * 12; y < kCardHeight + r; y += dy, ++row) {
        const double shift = (row % 2) * dx / 2;
        for (double x = kCx - dx * 5 + shift; x < kCardWidth + dx; x += dx) {
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                // The outline uses a radius of 7.3 instead of 8.5, which leaves a gap where the
                // panel shows between cells.
                cairo_line_to(cr, x + (r - 1.2) * std::cos(a), y + (r - 1.2) * std::sin(a));
            }
            cairo_close_path(cr);
            // Removing the shift and rounding gives a whole column number despite floating-point
            // error. The tone then steps by one along a row.
            const int tone = (row + static_cast<int>(std::lround((x - shift) / dx))) % 3;
            const Color fills[3] = {Hex(0x16838a), Hex(0x0c5a5e), Hex(0x127479)};
            // The sum can be negative at the left edge: -1 % 3 is -1, and adding 3 before the
            // second remainder gives index 2.
            SetColor(cr, fills[(tone + 3) % 3]);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 0.8);
            SetColor(cr, Hex(0xf2a65a, 0.85));
            cairo_stroke(cr);
        }
    }
    InnerFrame(cr, Hex(0xf2a65a));
}

void Elegant(cairo_t* cr) {
    const Color base = Hex(0x6e1830), gold = Hex(0xd8b25c);
    PanelBase(cr, base);
    InnerFrame(cr, gold, 4, 1.2);
    InnerFrame(cr, WithAlpha(gold, 0.7), 7, 0.6);
    // Corner flourishes: small diamonds with a dot on each side.
    const double ix = kPanelX + 13, iy = kPanelY + 13;
    const double corners[4][2] = {
        {ix, iy}, {kCardWidth - ix, iy}, {ix, kCardHeight - iy}, {kCardWidth - ix, kCardHeight - iy}};
    for (const auto& c : corners) {
        cairo_move_to(cr, c[0], c[1] - 4);
        cairo_line_to(cr, c[0] + 3, c[1]);
        cairo_line_to(cr, c[0], c[1] + 4);
        cairo_line_to(cr, c[0] - 3, c[1]);
        cairo_close_path(cr);
        SetColor(cr, gold);
        cairo_fill(cr);
    }
    Circle(cr, kCx, kCy, 21);
    cairo_set_line_width(cr, 1.3);
    SetColor(cr, gold);
    cairo_stroke(cr);
    Circle(cr, kCx, kCy, 24.5);
    cairo_set_line_width(cr, 0.6);
    // The gold set for the inner ring is still the source, so only the line width changes.
    cairo_stroke(cr);
    TextPath(cr, Font::SerifBold, 22, "K", kCx, kCy - 11, Align::Center);
    // The gradient covers the same 22 units as the letter, from y = 73 to 95, so the full range of
    // gold shows on it.
    VerticalGradient(cr, kCy - 11, kCy + 11, Lighten(gold, 0.35), Darken(gold, 0.1));
    cairo_fill(cr);
}

void Night(cairo_t* cr) {
    const Color base = Hex(0x262b36), silver = Hex(0xaab4c8);
    PanelBase(cr, base);
    cairo_set_line_width(cr, 0.6);
    SetColor(cr, WithAlpha(silver, 0.16));
    for (double d = -kCardHeight; d < kCardWidth + kCardHeight; d += 4.5) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kCardHeight, kCardHeight);
    }
    cairo_stroke(cr);
    // A crescent moon cut from two circles, with a few stars around it.
    cairo_save(cr);
    Circle(cr, kCx, kCy, 18);
    Circle(cr, kCx + 8, kCy - 6, 15);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    Circle(cr, kCx, kCy, 18);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    Circle(cr, kCx, kCy, 18);
    cairo_clip(cr);
    // Under the even-odd rule the area shared by both circles counts twice and stays empty, which
    // leaves the crescent. The second circle reaches 10 + 15 = 25 from the moon's centre, beyond
    // its radius of 18, and the clip removes that part.
    Circle(cr, kCx + 8, kCy - 6, 15);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Circle(cr, kCx, kCy, 18);
    RadialGradient(cr, kCx - 6, kCy + 4, 22, Hex(0xf4f0dc), Hex(0xc9c2a4));
    cairo_fill(cr);
    // Drops the moon clip and the even-odd rule. The stars lie outside the moon and would vanish
    // if the clip stayed.
    cairo_restore(cr);
    // Each entry holds x, y and the outer radius.
    const double stars[6][3] = {{kCx + 20, kCy - 20, 3.4}, {kCx + 26, kCy + 6, 2.2},
                                {kCx - 24, kCy - 26, 2.4}, {kCx - 20, kCy + 24, 3.0},
                                {kCx + 6, kCy + 30, 1.8},  {kCx - 30, kCy + 2, 1.6}};
    for (const auto& s : stars) {
        StarPath(cr, s[0], s[1], s[2], s[2] * 0.4, 4);
        SetColor(cr, Hex(0xe8ecf5));
        cairo_fill(cr);
    }
    InnerFrame(cr, WithAlpha(silver, 0.75));
}

using Painter = void (*)(cairo_t*);
// The position in this table is the back's id, so a new painter belongs at the end, with a
// matching entry in BackStyles.
constexpr Painter kPainters[] = {Lattice, Waves, Argyle, Stars, Hexagons, Elegant, Night};

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<BackStyle>& BackStyles() {
    static const std::vector<BackStyle> styles = {{0, "Lattice"}, {1, "Waves"},    {2, "Argyle"},
                                                  {3, "Stars"},   {4, "Hexagons"}, {5, "Elegant"},
                                                  {6, "Night"}};
    return styles;
}

// The id must be between 0 and 6, because it indexes kPainters directly.
void DrawBack(cairo_t* cr, int id) {
    if (id == 6) {
        // The night back keeps a dark rim so face-down piles do not glare on dark tables.
        CardBlank(cr, Hex(0x3c414c), Hex(0x30343d), Hex(0x5a606c));
    } else {
        CardBlank(cr, Hex(0xfdfcf8), Hex(0xefece4), Hex(0xb5b1a6));
    }
    // The save and restore keep the clip, along with any line width or colour a painter sets, from
    // reaching later drawing.
    cairo_save(cr);
    PanelPath(cr);
    cairo_clip(cr);
    kPainters[id](cr);
    cairo_restore(cr);
}

// Face set 3, the night one, gets back 6, and sets 0 to 2 get the back with their own number.
// Larger numbers wrap, so 5 gives back 1; a negative one would index outside the table.
int DefaultBackOf(int faceSet) {
    const int backs[] = {0, 1, 2, 6};
    return backs[faceSet % 4];
}

std::vector<Asset> BackAssets() {
    std::vector<Asset> assets;
    for (const BackStyle& style : BackStyles()) {
        Asset a;
        a.path = "Skin/CardBack/back_" + std::to_string(style.id);
        a.width = kCardWidth;
        a.height = kCardHeight;
        const int id = style.id;
        // The id is captured by value, since the callback runs after the loop variable is gone.
        a.paint = [id](cairo_t* cr) { DrawBack(cr, id); };
        assets.push_back(std::move(a));
    }
    for (const FaceStyle& face : FaceStyles()) {
        Asset a;
        a.path = "Skin/theme_" + std::to_string(face.id) + "/default_back";
        a.width = kCardWidth;
        a.height = kCardHeight;
        // The default back is painted again under the theme's own path, so theme_3 holds the same
        // picture as back_6.
        const int id = DefaultBackOf(face.id);
        a.paint = [id](cairo_t* cr) { DrawBack(cr, id); };
        assets.push_back(std::move(a));
    }
    return assets;
}

}  // namespace artgen
