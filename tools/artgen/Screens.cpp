// Thumbnails reuse the real painters (faces, backs, backgrounds) at a small scale, so a thumbnail
// always matches what the choice applies.
#include "Screens.h"

#include <cmath>
#include <string>

#include "Backgrounds.h"
#include "CardBacks.h"
#include "CardFaces.h"
#include "Draw.h"
#include "Fonts.h"
#include "Icons.h"
#include "Suits.h"

namespace artgen {
namespace {

// The felt of background `id` as a plain radial blend, clipped to a rounded tile.
void FeltTile(cairo_t* cr, int id, double w, double h, double r) {
    // The id serves directly as an index, so it must be a valid position in the list, and the list
    // has to be ordered by id.
    const BackgroundStyle& bg = BackgroundStyles()[id];
    RoundedRect(cr, 0, 0, w, h, r);
    // The radius follows the longer side. A 160 x 120 tile gets 112 around (80, 54), which still
    // reaches past the farthest corners, about 104 away.
    RadialGradient(cr, w / 2, h * 0.45, std::max(w, h) * 0.7, bg.centre, Mix(bg.centre, bg.edge, 0.75));
    cairo_fill(cr);
}

void TileRim(cairo_t* cr, double w, double h, double r) {
    // The inset is half the line width, so the outer edge of the stroke falls on the tile's edge;
    // the radius shrinks by the same amount to keep the corners parallel.
    RoundedRect(cr, 0.75, 0.75, w - 1.5, h - 1.5, r - 0.75);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
}

void PackThumbnail(cairo_t* cr, const ThemePack& pack) {
    const double w = 160, h = 120, r = 12;
    // Pack 0 returns from this branch, so its face, back and background numbers are not used for
    // the picture.
    if (pack.id == 0) {
        // The custom page: a neutral tile with a palette and a plus.
        RoundedRect(cr, 0, 0, w, h, r);
        VerticalGradient(cr, 0, h, Hex(0x56606e), Hex(0x2e343d));
        cairo_fill(cr);
        // The save and restore confine the glyph's shift and scale; the badge after it is placed
        // in tile coordinates again.
        cairo_save(cr);
        cairo_translate(cr, w / 2 - 36, h / 2 - 30);
        cairo_scale(cr, 1.25, 1.25);
        DrawGlyph(cr, "themes", Hex(0xffffff, 0.92));
        cairo_restore(cr);
        Circle(cr, w / 2 + 30, h / 2 + 20, 15);
        SetColor(cr, Hex(0x3fb455));
        cairo_fill(cr);
        // Both bars of the plus go into one path and one stroke. Each is 16 long, and the round
        // caps add 2 at each end, so they reach 10 from the centre of a badge with radius 15.
        cairo_move_to(cr, w / 2 + 30, h / 2 + 12);
        cairo_line_to(cr, w / 2 + 30, h / 2 + 28);
        cairo_move_to(cr, w / 2 + 22, h / 2 + 20);
        cairo_line_to(cr, w / 2 + 38, h / 2 + 20);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, Hex(0xffffff));
        cairo_stroke(cr);
        TileRim(cr, w, h, r);
        return;
    }
    FeltTile(cr, pack.background, w, h, r);
    const FaceStyle& face = FaceStyles()[pack.face];
    // The back is painted first, so the ace of spades lies on top where the two cards overlap.
    MiniCard(cr, 30, 20, 56, -0.12, [&](cairo_t* c) { DrawBack(c, pack.back); });
    MiniCard(cr, 74, 18, 56, 0.1, [&](cairo_t* c) { DrawFace(c, face, 1, Suit::Spade); });
    TileRim(cr, w, h, r);
}

void FaceThumbnail(cairo_t* cr, int id) {
    const double w = 160, h = 120, r = 12;
    RoundedRect(cr, 0, 0, w, h, r);
    VerticalGradient(cr, 0, h, Hex(0x3a4a44), Hex(0x23302b));
    cairo_fill(cr);
    const FaceStyle& face = FaceStyles()[id];
    // Painted from left to right, each card covering part of the one before. With a width of 54,
    // the positions 18, 53 and 88 leave 18 free at both sides before the tilt.
    MiniCard(cr, 18, 24, 54, -0.22, [&](cairo_t* c) { DrawFace(c, face, 13, Suit::Hearts); });
    MiniCard(cr, 53, 14, 54, 0, [&](cairo_t* c) { DrawFace(c, face, 1, Suit::Spade); });
    MiniCard(cr, 88, 24, 54, 0.22, [&](cairo_t* c) { DrawFace(c, face, 10, Suit::Diamonds); });
    TileRim(cr, w, h, r);
}

// Level-map stops: a disc the game writes the level number on.
void Slot(cairo_t* cr, int kind) {
    // The centre of the 72 x 72 tile. Kind 0 is locked, 1 played and 2 current, in the order of
    // the names in ScreenAssets. The shadow sits 2.5 lower and ends at 69.5, inside the tile.
    const double c = 36;
    Circle(cr, c, c + 2.5, 31);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // The glow has to come before the disc, which then covers its middle; what remains visible is
    // the ring between radius 30 and 36, fading out at the tile's edge.
    if (kind == 2) {
        // The current level glows.
        RadialGradient(cr, c, c, 36, Color{1, 0.85, 0.35, 0.7}, Color{1, 0.85, 0.35, 0});
        Circle(cr, c, c, 36);
        cairo_fill(cr);
    }
    Circle(cr, c, c, 30);
    const Color rim = kind == 0 ? Hex(0x8b939e) : kind == 1 ? Hex(0xd69a22) : Hex(0xffffff);
    SetColor(cr, rim);
    cairo_fill(cr);
    // A smaller disc over the rim disc leaves a band 4.5 wide in the rim colour.
    Circle(cr, c, c, 25.5);
    if (kind == 0) {
        VerticalGradient(cr, c - 26, c + 26, Hex(0x6d7580), Hex(0x4a5059));
    } else if (kind == 1) {
        VerticalGradient(cr, c - 26, c + 26, Hex(0x5cc96b), Hex(0x2a8a3c));
    } else {
        VerticalGradient(cr, c - 26, c + 26, Hex(0x5aa6f2), Hex(0x2366b8));
    }
    cairo_fill(cr);
    // A highlight along the upper inside of the disc.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so angles between pi and 2 pi lie above the centre. This arc
    // runs from 198 to 342 degrees, across the top.
    cairo_arc(cr, c, c, 22, M_PI * 1.1, M_PI * 1.9);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_stroke(cr);
    if (kind == 0) {
        // Locked levels show a padlock instead of their number.
        cairo_save(cr);
        // The padlock is laid out in a box of 48 units and shrunk to 28 pixels, which puts the box
        // at 22 to 50 across and 21 to 49 down.
        cairo_translate(cr, c - 14, c - 15);
        cairo_scale(cr, 28.0 / 48, 28.0 / 48);
        cairo_new_sub_path(cr);
        // The shackle is a half circle with the right leg joined to its end and the left leg as a
        // separate line. Both legs stop at 26, below the body's top at 24, so the body painted
        // next hides their ends. The body reuses the colour set for the stroke.
        cairo_arc(cr, 24, 20, 9, M_PI, 2 * M_PI);
        cairo_line_to(cr, 33, 26);
        cairo_move_to(cr, 15, 26);
        cairo_line_to(cr, 15, 20);
        cairo_set_line_width(cr, 5);
        SetColor(cr, Hex(0xdfe3e8));
        cairo_stroke(cr);
        RoundedRect(cr, 8, 24, 32, 23, 5);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (kind == 1) {
        // Played levels carry a small gold star at the bottom of the rim.
        StarPath(cr, c, c + 27, 8, 3.5, 5);
        SetColor(cr, Hex(0xffd54a));
        // Keeping the path lets the same star outline be stroked after the fill.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Hex(0xa86d12));
        cairo_stroke(cr);
    }
}

// Calendar day cells; the game writes the day number on top.
void Cell(cairo_t* cr, int kind) {
    // The side of the 56 x 56 tile; each body is inset by 2 and so runs from 2 to 54.
    const double s = 56, r = 12;
    switch (kind) {
        case 0:  // normal
            RoundedRect(cr, 2, 2, s - 4, s - 4, r);
            SetColor(cr, Hex(0xf6f1e6));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1);
            SetColor(cr, Hex(0xd9cdb3));
            cairo_stroke(cr);
            break;
        case 1:  // solved: green with a small check in the corner
            RoundedRect(cr, 2, 2, s - 4, s - 4, r);
            VerticalGradient(cr, 2, s - 2, Hex(0x5cc96b), Hex(0x2f9a44));
            cairo_fill(cr);
            // The badge is centred on (44, 44) and ends at 52, still inside the body. The check on
            // it takes the body's lower green, so it looks cut out of the white.
            Circle(cr, s - 12, s - 12, 8);
            SetColor(cr, Hex(0xffffff));
            cairo_fill(cr);
            cairo_move_to(cr, s - 16, s - 12);
            cairo_line_to(cr, s - 13, s - 9);
            cairo_line_to(cr, s - 8, s - 15);
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColor(cr, Hex(0x2f9a44));
            cairo_stroke(cr);
            break;
        case 2:  // today: a warm ring
            RoundedRect(cr, 2, 2, s - 4, s - 4, r);
            SetColor(cr, Hex(0xfff6e0));
            cairo_fill(cr);
            // A stroke of 3 centred 3.5 from the tile's edge covers 2 to 5, so the ring's outside
            // matches the edge of the body.
            RoundedRect(cr, 3.5, 3.5, s - 7, s - 7, r - 1.5);
            cairo_set_line_width(cr, 3);
            SetColor(cr, Hex(0xf08a1c));
            cairo_stroke(cr);
            break;
        // ScreenAssets passes 3 for this look; any other number outside 0 to 2 would end up here
        // too.
        default:  // selected
            RoundedRect(cr, 2, 2, s - 4, s - 4, r);
            VerticalGradient(cr, 2, s - 2, Hex(0x5aa6f2), Hex(0x2b6fd0));
            cairo_fill(cr);
            RoundedRect(cr, 2.5, 2.5, s - 5, s - 5, r - 0.5);
            cairo_set_line_width(cr, 1);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
            cairo_stroke(cr);
            break;
    }
}

// The wordmark over a fan of the four aces.
void Logo(cairo_t* cr) {
    const double w = 480;
    const FaceStyle& face = FaceStyles()[0];
    const Suit order[4] = {Suit::Clubs, Suit::Hearts, Suit::Spade, Suit::Diamonds};
    for (int i = 0; i < 4; ++i) {
        // The offsets -1.5, -0.5, 0.5 and 1.5 make the fan symmetric: angles -0.3, -0.1, 0.1 and
        // 0.3, x 151, 187, 223 and 259, and y 22.5, 15.5, 15.5 and 22.5, so the outer cards hang
        // lower.
        const double angle = (i - 1.5) * 0.2;
        const double x = w / 2 - 35 + (i - 1.5) * 36;
        const double y = 12 + std::fabs(i - 1.5) * 7;
        MiniCard(cr, x, y, 70, angle, [&](cairo_t* c) { DrawFace(c, face, 1, order[i]); });
    }
    const double top = 128, cap = 62;
    // The passes are a shadow 4 lower, a dark outline and a gold fill, and the order matters: the
    // fill covers the inner half of the 7 wide outline and leaves 3.5 around the letters.
    for (int pass = 0; pass < 3; ++pass) {
        TextPath(cr, Font::SerifBold, cap, "Klondike", w / 2, top + (pass == 0 ? 4 : 0), Align::Center);
        if (pass == 0) {
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_fill(cr);
        } else if (pass == 1) {
            cairo_set_line_width(cr, 7);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColor(cr, Hex(0x3b2406));
            cairo_stroke(cr);
        } else {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + cap);
            cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.72);
            cairo_pattern_add_color_stop_rgb(p, 0.5, 0.98, 0.78, 0.25);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.50, 0.08);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            // The context holds its own reference to the pattern, so this releases just the one
            // from its creation.
            cairo_pattern_destroy(p);
        }
    }
    TextPath(cr, Font::SansBold, 15, "S O L I T A I R E", w / 2, top + cap + 22, Align::Center);
    SetColor(cr, Hex(0xf6efe0));
    cairo_fill(cr);
}

// Ties a painter to its full image path and 1x size. The painter is not told the size, so its own
// coordinates have to agree with w and h.
Asset Make(const std::string& path, double w, double h, std::function<void(cairo_t*)> paint) {
    Asset a;
    a.path = path;
    a.width = w;
    a.height = h;
    a.paint = std::move(paint);
    return a;
}

}  // namespace

const std::vector<ThemePack>& ThemePacks() {
    // Each row is id, face, back, background: {3, 1, 5, 3} combines face set 1, back 5 and
    // background 3. The list is static, so references to its rows stay valid after the call.
    static const std::vector<ThemePack> packs = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 2, 1, 2}, {3, 1, 5, 3},
        {4, 3, 6, 5}, {5, 0, 3, 6}, {6, 2, 4, 1}, {7, 1, 2, 4},
    };
    return packs;
}

// Collects descriptions of the images without painting anything; the stored callbacks do that when
// they are run, after this function's locals are gone. What they capture must therefore be a copy
// or something longer lived.
std::vector<Asset> ScreenAssets() {
    std::vector<Asset> assets;
    for (const ThemePack& pack : ThemePacks()) {
        assets.push_back(Make("UI/Theme/pack_" + std::to_string(pack.id), 160, 120,
                              [&pack](cairo_t* cr) { PackThumbnail(cr, pack); }));
    }
    for (const FaceStyle& face : FaceStyles()) {
        // The number is copied into the callback, and FaceThumbnail uses it as an index, so a
        // face's id must equal its position in FaceStyles.
        const int id = face.id;
        assets.push_back(Make("UI/Theme/face_" + std::to_string(id), 160, 120,
                              [id](cairo_t* cr) { FaceThumbnail(cr, id); }));
    }
    for (const BackgroundStyle& bg : BackgroundStyles()) {
        Asset a;
        a.path = "UI/Theme/bg_" + std::to_string(bg.id);
        a.width = 120;
        a.height = 120;
        a.opaque = true;
        // Backgrounds are painted straight onto a surface, so they fill in raster instead of
        // paint. The style is held by reference, which requires the list to outlive the assets.
        a.raster = [&bg](cairo_surface_t* s) { PaintBackground(s, bg); };
        assets.push_back(std::move(a));
    }
    const char* slots[3] = {"slot_locked", "slot_played", "slot_current"};
    // The index is also the kind given to Slot, so reordering the names would put the wrong
    // picture under each name.
    for (int k = 0; k < 3; ++k) {
        assets.push_back(
            Make(std::string("UI/LevelMap/") + slots[k], 72, 72, [k](cairo_t* cr) { Slot(cr, k); }));
    }
    assets.push_back(Make("UI/LevelMap/path_dot", 16, 16, [](cairo_t* cr) {
        Circle(cr, 8, 8.8, 6.5);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
        Circle(cr, 8, 8, 6);
        SetColor(cr, Hex(0xf6efe0));
        cairo_fill(cr);
    }));
    const char* cells[4] = {"cell_normal", "cell_solved", "cell_today", "cell_selected"};
    // As with the slots, the position of a name selects the case in Cell.
    for (int k = 0; k < 4; ++k) {
        assets.push_back(
            Make(std::string("UI/Calendar/") + cells[k], 56, 56, [k](cairo_t* cr) { Cell(cr, k); }));
    }
    assets.push_back(Make("UI/Logo/logo", 480, 240, Logo));
    return assets;
}

}  // namespace artgen
