// Paints card faces: corner indices, pip layouts for 2 to 10, framed court cards and aces.
#include "CardFaces.h"

#include <algorithm>
#include <cmath>

#include "Fonts.h"

namespace artgen {
namespace {

// Defines the four face styles and paints a card for a given style, rank and suit. FaceAssets
// creates one asset for each combination, and its callback calls DrawFace. DrawFace paints the
// blank, then the indices, then a middle chosen by rank: an ace, a court figure or pips. The
// style's layout decides which index and court painters are used, and Turned repeats a painter
// upside down for the opposite end of the card. Styles are plain values held in one static list,
// and the asset callbacks keep references into it.
FaceStyle MakeClassic() {
    FaceStyle s;
    s.id = 0;
    s.name = "Classic";
    s.faceTop = Hex(0xffffff);
    s.faceBottom = Hex(0xf3f1ea);
    s.border = Hex(0xb9b6ad);
    s.suitColor[1] = s.suitColor[4] = Hex(0x1d1f24);
    s.suitColor[2] = s.suitColor[3] = Hex(0xcf1b2b);
    s.courtFill = Hex(0xf7efd9);
    s.courtFrame = Hex(0x9b7a3c);
    s.courtGold = Hex(0xd6a531);
    s.layout = IndexLayout::Classic;
    s.rankCap = 22;
    return s;
}

// Starts from Classic and overrides a few fields, so a change to Classic's border or court colours
// carries over to this style as well.
FaceStyle MakeLargePrint() {
    FaceStyle s = MakeClassic();
    s.id = 1;
    s.name = "Large Print";
    s.faceBottom = Hex(0xf4f4f1);
    s.suitColor[2] = s.suitColor[3] = Hex(0xd6172a);
    s.suitColor[1] = s.suitColor[4] = Hex(0x141518);
    s.layout = IndexLayout::Large;
    s.rankCap = 37;
    return s;
}

FaceStyle MakeFourColour() {
    FaceStyle s = MakeClassic();
    s.id = 2;
    s.name = "Four Colour";
    s.faceBottom = Hex(0xf1f3f5);
    // The slots are indexed by the numeric value of Suit, here 1 to 4. Other styles pair 1 with 4
    // and 2 with 3, while this one gives each slot its own colour.
    s.suitColor[4] = Hex(0x1b1c20);
    s.suitColor[2] = Hex(0xd3162b);
    s.suitColor[3] = Hex(0x1763c6);
    s.suitColor[1] = Hex(0x14883c);
    s.courtFill = Hex(0xeef2f6);
    s.courtFrame = Hex(0x5d6b7c);
    s.courtGold = Hex(0xc99a2e);
    s.layout = IndexLayout::Bold;
    s.rankCap = 25;
    return s;
}

// Built from an empty FaceStyle instead of Classic, so each colour has to be set here. The suits
// are light because the face is dark.
FaceStyle MakeNight() {
    FaceStyle s;
    s.id = 3;
    s.name = "Night";
    s.faceTop = Hex(0x343841);
    s.faceBottom = Hex(0x272a31);
    s.border = Hex(0x5a606c);
    s.suitColor[1] = s.suitColor[4] = Hex(0xe4e6ea);
    s.suitColor[2] = s.suitColor[3] = Hex(0xff6b6f);
    s.courtFill = Hex(0x3d424c);
    s.courtFrame = Hex(0x8a93a3);
    s.courtGold = Hex(0xe0b650);
    s.layout = IndexLayout::Classic;
    s.rankCap = 22;
    return s;
}

// Where the pips of ranks 2 to 10 sit: column (-1 left, 0 centre, 1 right) and row from 0 (top) to 1.
struct Pip {
    int column;
    double row;
};

// The extra centre pips sit midway between rows of the side columns: 0.25 lies between 0 and 0.5,
// and 1/6 lies between 0 and 1/3. Ranks outside 2 to 10 give an empty list, so nothing is drawn
// for them. Seven is the one layout that is not the same after a half turn.
std::vector<Pip> PipLayout(int rank) {
    const double third = 1.0 / 3, two = 2.0 / 3;
    switch (rank) {
        case 2:
            return {{0, 0}, {0, 1}};
        case 3:
            return {{0, 0}, {0, 0.5}, {0, 1}};
        case 4:
            return {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
        case 5:
            return {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}};
        case 6:
            return {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}};
        case 7:
            return {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}};
        case 8:
            return {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {0, 0.75}, {-1, 1}, {1, 1}};
        case 9:
            return {{-1, 0}, {1, 0}, {-1, third}, {1, third}, {0, 0.5}, {-1, two}, {1, two}, {-1, 1}, {1, 1}};
        case 10:
            return {{-1, 0},   {1, 0},   {0, 1.0 / 6}, {-1, third}, {1, third},
                    {-1, two}, {1, two}, {0, 5.0 / 6}, {-1, 1},     {1, 1}};
        default:
            return {};
    }
}

void CornerIndex(cairo_t* cr, const FaceStyle& style, int rank, Suit suit) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    const double cx = 15;
    TextPath(cr, Font::CondensedBold, style.rankCap, RankLabel(rank), cx, 7, Align::Center, 25);
    // A rank with a descender (the J) pushes the suit down a little, still inside the top strip.
    double x0, y0, x1, inkBottom;
    // The extents must be read before the fill, because cairo_fill clears the path.
    cairo_path_extents(cr, &x0, &y0, &x1, &inkBottom);
    SetColor(cr, color);
    cairo_fill(cr);
    // With a cap height of 22 the suit normally starts at 7 + 22 + 4 = 33. Ink that reaches below
    // 30.5 moves it further down, keeping a gap of 2.5.
    const double suitTop = std::max(7 + style.rankCap + 4, inkBottom + 2.5);
    const double suitHeight = 14;
    FillSuit(cr, suit, cx, suitTop + suitHeight / 2, suitHeight, color);
}

void BoldIndex(cairo_t* cr, const FaceStyle& style, int rank, Suit suit) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    TextPath(cr, Font::CondensedBold, style.rankCap, RankLabel(rank), 7, 7, Align::Left, 30);
    SetColor(cr, color);
    cairo_fill(cr);
    // The suit is centred on the rank's middle, 7 + 12.5 = 19.5, in the opposite top corner. It
    // ends at y = 29, which the pips and the court panel of this layout have to stay below.
    FillSuit(cr, suit, 103, 7 + style.rankCap / 2, 19, color);
}

void LargeIndex(cairo_t* cr, const FaceStyle& style, int rank, Suit suit) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    TextPath(cr, Font::CondensedBold, style.rankCap, RankLabel(rank), 7, 7, Align::Left, 60);
    SetColor(cr, color);
    cairo_fill(cr);
    // Centred at 7 + 18.5 = 25.5, the suit spans 9.5 to 41.5 and clears the court panel that
    // starts at 50.
    FillSuit(cr, suit, 96, 7 + style.rankCap / 2, 32, color);
}

// Used for the turned corner of the large layout, where the big index appears just once, at the
// top.
void SmallCornerIndex(cairo_t* cr, const FaceStyle& style, int rank, Suit suit) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    TextPath(cr, Font::CondensedBold, 12, RankLabel(rank), 11, 6, Align::Center, 16);
    SetColor(cr, color);
    cairo_fill(cr);
    FillSuit(cr, suit, 11, 26, 9, color);
}

// Upside-down copy of a painter, turned about (cx, cy); by default about the card's centre.
template <typename Painter>
void Turned(cairo_t* cr, Painter paint, double cx = kCardWidth / 2, double cy = kCardHeight / 2) {
    cairo_save(cr);
    // Moving by twice the centre and then rotating by 180 degrees sends (x, y) to (2cx - x, 2cy -
    // y). With the defaults, a mark at (15, 40) lands at (105, 128).
    cairo_translate(cr, 2 * cx, 2 * cy);
    cairo_rotate(cr, M_PI);
    paint();
    cairo_restore(cr);
}

void Pips(cairo_t* cr, const FaceStyle& style, int rank, Suit suit) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    // The columns keep clear of the corner indices; the rows span the card's middle, and leave the
    // top-right suit of the bold layout its corner.
    const bool bold = style.layout == IndexLayout::Bold;
    // Nine and ten have more rows, so their pips are slightly smaller. The bold layout shrinks
    // them again because its rows span a shorter height.
    const double pipHeight = rank >= 9 ? (bold ? 17.5 : 19.5) : (bold ? 19 : 21);
    const double columnX[3] = {41, 60, 79};
    // The bottom mirrors the top, so row 0.5 falls on y = 84 in both cases. In the bold layout the
    // first pips begin at 42 - 9.5 = 32.5, just under the corner suit.
    const double top = bold ? 42 : 33, bottom = kCardHeight - top;
    for (const Pip& pip : PipLayout(rank)) {
        const double y = top + (bottom - top) * pip.row;
        // Pips below the middle are drawn upside down. The small tolerance keeps a middle row of
        // 0.5 upright.
        const bool flip = pip.row > 0.5 + 1e-9;
        FillSuit(cr, suit, columnX[pip.column + 1], y, pipHeight, color, flip);
    }
}

void Ace(cairo_t* cr, const FaceStyle& style, Suit suit, double cy, double height) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    if (suit == Suit::Spade) {
        // The ace of spades carries a fine ring ornament around an oversized pip.
        cairo_set_line_width(cr, 1.3);
        Circle(cr, 60, cy, height * 0.70);
        SetColor(cr, WithAlpha(style.courtGold, 0.95));
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.6);
        Circle(cr, 60, cy, height * 0.77);
        SetColor(cr, WithAlpha(style.courtGold, 0.7));
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            // The dots sit halfway between the two rings, at 0.735 of the height, and collect in
            // one path that is filled after the loop.
            Circle(cr, 60 + std::cos(a) * height * 0.735, cy + std::sin(a) * height * 0.735, 0.9);
        }
        SetColor(cr, style.courtGold);
        cairo_fill(cr);
        // The pip grows only after the rings are drawn, so they keep the size taken from the
        // original height. For 52 the pip becomes 55.12.
        height *= 1.06;
    }
    FillSuit(cr, suit, 60, cy, height, color);
}

// Tips are spread evenly over the width, with a valley halfway between neighbours. A queen's crown
// 19 wide has tips at 0, 9.5 and 19 and valleys at 4.75 and 14.25. The outer tips are 82% as tall
// as the inner ones. At least two points are needed, since the spacing divides by points - 1.
void CrownPath(cairo_t* cr, double cx, double baseY, double width, double height, int points) {
    const double left = cx - width / 2;
    cairo_move_to(cr, left, baseY);
    for (int i = 0; i < points; ++i) {
        const double tip = left + width * i / (points - 1);
        const double valley = left + width * (i + 0.5) / (points - 1);
        const double tipHeight = (i == 0 || i == points - 1) ? height * 0.82 : height;
        cairo_line_to(cr, tip, baseY - tipHeight);
        if (i < points - 1) cairo_line_to(cr, valley, baseY - height * 0.42);
    }
    cairo_line_to(cr, left + width, baseY);
    cairo_close_path(cr);
}

// Crown for kings (five points) and queens (three), a four-point star for jacks.
void CourtOrnament(cairo_t* cr, const FaceStyle& style, int rank, double cx, double baseY, double size) {
    const Color gold = style.courtGold;
    const Color edge = Darken(gold, 0.35);
    const double h = 12 * size;
    if (rank == 11) {
        StarPath(cr, cx, baseY - h / 2, 7 * size, 2.4 * size, 4);
    } else {
        // Jacks are handled above, so this branch tells kings from queens and would treat any
        // other rank as a queen.
        const int points = rank == 13 ? 5 : 3;
        const double width = (rank == 13 ? 24 : 19) * size;
        CrownPath(cr, cx, baseY, width, h, points);
        RoundedRect(cr, cx - width / 2, baseY - 1, width, 3.2 * size, 1);
        for (int i = 0; i < points; ++i) {
            // Repeats the tip positions and heights from CrownPath so that a ball sits on each
            // tip. Change both together.
            const double tip = cx - width / 2 + width * i / (points - 1);
            const double tipHeight = (i == 0 || i == points - 1) ? h * 0.82 : h;
            Circle(cr, tip, baseY - tipHeight, 1.6 * size);
        }
    }
    VerticalGradient(cr, baseY - h - 1, baseY + 3, Lighten(gold, 0.35), Darken(gold, 0.12));
    // Crown, band and balls are still one path here, so they share a single gradient and are
    // outlined together.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    SetColor(cr, edge);
    cairo_stroke(cr);
}

// The court frame: a suit-coloured rule, a gold inner rule, a faint lattice and corner pips.
void CourtPanel(cairo_t* cr, const FaceStyle& style, Suit suit, double x, double y, double w, double h) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    RoundedRect(cr, x, y, w, h, 4.5);
    VerticalGradient(cr, y, y + h, Lighten(style.courtFill, 0.3), style.courtFill);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.5);
    SetColor(cr, WithAlpha(style.courtGold, 0.22));
    // The diagonals shift sideways by the panel's height, so they start at -h to cover the lower
    // left corner. The clip cuts off the ends.
    for (double d = -h; d < w + h; d += 7) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    cairo_stroke(cr);
    // The clip must go before the border is drawn, or the outer half of that 1.5 wide stroke would
    // be lost.
    cairo_restore(cr);
    // Clipping used up the first path, so the same rounded rectangle is built again for the
    // border.
    RoundedRect(cr, x, y, w, h, 4.5);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, WithAlpha(color, 0.85));
    cairo_stroke(cr);
    RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 2.5);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, style.courtGold);
    cairo_stroke(cr);
}

// One half of a double-ended court figure: ornament, the letter, and a suit below it.
void CourtHalf(cairo_t* cr, const FaceStyle& style, int rank, Suit suit, double top) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    // ClassicCourt passes top = 26, which puts the ornament's base at 42 and the letter between 46
    // and 73. That stays above the middle at 84, leaving the lower half to the turned copy.
    CourtOrnament(cr, style, rank, 60, top + 16, 1.0);
    TextPath(cr, Font::SerifBold, 27, RankLabel(rank), 60, top + 20, Align::Center);
    VerticalGradient(cr, top + 20, top + 47, Lighten(color, 0.12), Darken(color, 0.1));
    cairo_fill(cr);
    FillSuit(cr, suit, 43, top + 34, 11, color);
    FillSuit(cr, suit, 77, top + 34, 11, color);
}

// The standard court panel, shrunk by `scale` about the card's centre.
void ClassicCourt(cairo_t* cr, const FaceStyle& style, int rank, Suit suit, double scale) {
    cairo_save(cr);
    // Moving the centre to the origin, scaling and moving back keeps (60, 84) fixed. At 0.84 the
    // panel shrinks from 21-147 to about 31-137 vertically, just clear of the bold layout's corner
    // suits.
    cairo_translate(cr, kCardWidth / 2, kCardHeight / 2);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kCardWidth / 2, -kCardHeight / 2);
    const double y = 21, h = 126;
    const double x = 27, w = 66;
    CourtPanel(cr, style, suit, x, y, w, h);
    const double mid = y + h / 2;
    CourtHalf(cr, style, rank, suit, y + 5);
    // The turn is about the same centre as the scale, so the two halves still meet on the dividing
    // rule.
    Turned(cr, [&] { CourtHalf(cr, style, rank, suit, y + 5); });
    // The dividing rule with a small lozenge marks the turn of the figure.
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, WithAlpha(style.courtFrame, 0.75));
    // The rule stops at 55 and starts again at 65, leaving room for the lozenge between 56.5 and
    // 63.5.
    cairo_move_to(cr, x + 8, mid);
    cairo_line_to(cr, 55, mid);
    cairo_move_to(cr, 65, mid);
    cairo_line_to(cr, x + w - 8, mid);
    cairo_stroke(cr);
    cairo_move_to(cr, 60, mid - 3.5);
    cairo_line_to(cr, 63.5, mid);
    cairo_line_to(cr, 60, mid + 3.5);
    cairo_line_to(cr, 56.5, mid);
    cairo_close_path(cr);
    SetColor(cr, style.courtGold);
    cairo_fill(cr);
    cairo_restore(cr);
}

void LargeCourt(cairo_t* cr, const FaceStyle& style, int rank, Suit suit) {
    const Color color = style.suitColor[static_cast<int>(suit)];
    // This court has a single upright figure instead of two halves. Its panel runs from y = 50 to
    // 160, with the ornament on top, the suit from 90 to 138 and a small letter from 143.
    CourtPanel(cr, style, suit, 20, 50, 80, 110);
    CourtOrnament(cr, style, rank, 60, 74, 1.25);
    FillSuit(cr, suit, 60, 114, 48, color);
    TextPath(cr, Font::SerifBold, 11, RankLabel(rank), 60, 143, Align::Center);
    SetColor(cr, WithAlpha(style.courtFrame, 0.9));
    cairo_fill(cr);
}

}  // namespace

// Built once and kept for the whole run. FaceAssets stores references to these elements, so the
// list must stay unchanged after it is made. Each style's id equals its position.
const std::vector<FaceStyle>& FaceStyles() {
    static const std::vector<FaceStyle> styles = {MakeClassic(), MakeLargePrint(), MakeFourColour(),
                                                  MakeNight()};
    return styles;
}

void CardBlank(cairo_t* cr, Color top, Color bottom, Color border) {
    // The half-unit inset makes the one-unit border cover exactly 0 to 1 at each edge, so none of
    // it falls off the image. The card backs use the same blank.
    RoundedRect(cr, 0.5, 0.5, kCardWidth - 1, kCardHeight - 1, kCardRadius);
    VerticalGradient(cr, 0, kCardHeight, top, bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, border);
    cairo_stroke(cr);
}

// Expects ranks 1 to 13, with 1 as the ace and 11 to 13 as courts.
void DrawFace(cairo_t* cr, const FaceStyle& style, int rank, Suit suit) {
    CardBlank(cr, style.faceTop, style.faceBottom, style.border);
    const bool court = rank >= 11;
    if (style.layout != IndexLayout::Large) {
        if (style.layout == IndexLayout::Bold) {
            BoldIndex(cr, style, rank, suit);
            Turned(cr, [&] { BoldIndex(cr, style, rank, suit); });
        } else {
            CornerIndex(cr, style, rank, suit);
            Turned(cr, [&] { CornerIndex(cr, style, rank, suit); });
        }
        if (rank == 1) {
            Ace(cr, style, suit, 84, 52);
        } else if (court) {
            // The bold layout puts a suit in the top corner, so its court figure is reduced to
            // make room.
            ClassicCourt(cr, style, rank, suit, style.layout == IndexLayout::Bold ? 0.84 : 1.0);
        } else {
            Pips(cr, style, rank, suit);
        }
        return;
    }
    LargeIndex(cr, style, rank, suit);
    // The bottom corner gets the small index, because a second large one would run into the middle
    // artwork.
    Turned(cr, [&] { SmallCornerIndex(cr, style, rank, suit); });
    if (court) {
        LargeCourt(cr, style, rank, suit);
    } else if (rank == 1) {
        Ace(cr, style, suit, 106, 58);
    } else {
        // Ranks 2 to 10 show one big suit here instead of counted pips, so the rank can be read
        // from the index alone.
        FillSuit(cr, suit, 60, 106, 60, style.suitColor[static_cast<int>(suit)]);
    }
}

std::vector<Asset> FaceAssets() {
    std::vector<Asset> assets;
    for (const FaceStyle& style : FaceStyles()) {
        for (int rank = 1; rank <= 13; ++rank) {
            for (Suit suit : kSuits) {
                Asset a;
                a.path = "Skin/theme_" + std::to_string(style.id) + "/card/" + SpriteName(rank, suit);
                a.width = kCardWidth;
                a.height = kCardHeight;
                // The style is captured by reference, which holds because FaceStyles returns a
                // static list. Rank and suit are copied, as the loop variables are gone by the
                // time the callback runs.
                a.paint = [&style, rank, suit](cairo_t* cr) { DrawFace(cr, style, rank, suit); };
                assets.push_back(std::move(a));
            }
        }
    }
    return assets;
}

}  // namespace artgen
