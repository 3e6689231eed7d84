// The card face sets: their colours and layouts, and the painter of one face.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Asset.h"
#include "Draw.h"
#include "Suits.h"

namespace artgen {

constexpr double kCardWidth = 120;
constexpr double kCardHeight = 168;
constexpr double kCardRadius = 8.4;

enum class IndexLayout {
    Classic,  // rank over a small suit in the top-left corner, mirrored bottom-right; pips in the middle
    Bold,     // a big rank in the top-left and the suit in the top-right corner, mirrored; pips in the middle
    Large     // oversized rank and suit across the top, one big suit below
};

struct FaceStyle {
    int id = 0;
    std::string name;
    Color faceTop, faceBottom, border;
    Color suitColor[5];  // indexed by the suit's number
    Color courtFill, courtFrame, courtGold;
    IndexLayout layout = IndexLayout::Classic;
    double rankCap = 19;  // cap height of the corner rank
};

const std::vector<FaceStyle>& FaceStyles();

// The rounded card blank with its border, shared by faces, backs and thumbnails.
void CardBlank(cairo_t* cr, Color top, Color bottom, Color border);
void DrawFace(cairo_t* cr, const FaceStyle& style, int rank, Suit suit);

// A card painter placed with its top-left at (x, y), `width` wide, turned by `angle` about its
// centre, over a soft shadow: the small cards of thumbnails, the logo and the application icon.
template <typename Painter>
void MiniCard(cairo_t* cr, double x, double y, double width, double angle, Painter paint) {
    const double s = width / kCardWidth;
    cairo_save(cr);
    cairo_translate(cr, x + width / 2, y + kCardHeight * s / 2);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -kCardWidth / 2, -kCardHeight / 2);
    SoftShadow(cr, 1, 3, kCardWidth - 2, kCardHeight - 2, kCardRadius, 5, 0.3);
    paint(cr);
    cairo_restore(cr);
}

// The 52 faces of every set: "Skin/theme_<id>/card/<sprite name>", 120 x 168 at 1x.
std::vector<Asset> FaceAssets();

}  // namespace artgen
