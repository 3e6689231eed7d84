// Each mock paints onto an opaque surface at phone size; images are drawn from their @2x renditions
// so the sheets show them as a 2x phone would.
#include "MockScreens.h"

#include <cairo.h>

#include <string>

#include "CardFaces.h"
#include "Draw.h"
#include "Fonts.h"
#include "Renditions.h"

namespace artgen {
namespace {

// A 540 x 960 portrait table as the game shows it on a small phone: seven piles with their
// face-down and face-up cards overlapped, the stock, waste and foundations along the top.
bool WriteTable(const std::string& resources, const std::string& outDir, int face, int back, int bg,
                std::string& error) {
    const int width = 540, height = 960;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // The background is drawn 960 wide and shifted 210 to the left, so the middle 540 columns
    // show. The result starts `ok`, which later images can only turn false.
    bool ok =
        PlaceImage(cr, resources, "Skin/BG/BG_" + std::to_string(bg), -(960 - 540) / 2.0, 0, 960, false);
    // Seven cards leave 540 - 504 = 36 units, shared by the six spaces between piles and the two
    // margins: 4.5 apiece.
    const double cardW = 72, cardH = cardW * kCardHeight / kCardWidth, gap = (width - 7 * cardW) / 8;
    // Face-up cards are spaced wider than face-down ones because their rank and suit have to stay
    // readable under the next card.
    const double downStep = cardH * 0.12, upStep = cardH * 0.30;
    const std::string faces = "Skin/theme_" + std::to_string(face) + "/card/";
    const std::string backPath = "Skin/CardBack/back_" + std::to_string(back);
    auto card = [&](const std::string& path, double x, double y) {
        // PlaceImage stands before `&& ok` so that it still runs after an earlier failure: one
        // missing image marks the sheet as failed without leaving out the rest.
        ok = PlaceImage(cr, resources, path, x, y, cardW) && ok;
    };
    const double topY = 120;
    // Stock and waste on the right, foundations on the left, as a right-handed layout.
    card("UI/Place/foundation_Spade", gap, topY);
    // Column n starts at gap * (n + 1) + cardW * n, here 81 for column 1. The two is painted on
    // the same spot as the ace and covers it, as on a real foundation.
    card(faces + "1_Hearts", gap * 2 + cardW, topY);
    card(faces + "2_Hearts", gap * 2 + cardW, topY);
    card("UI/Place/foundation", gap * 3 + cardW * 2, topY);
    card("UI/Place/foundation", gap * 4 + cardW * 3, topY);
    // The waste cards are fanned 14 units apart and painted left to right, so the queen lies on
    // top.
    card(faces + "9_Clubs", gap * 5 + cardW * 4 - 18, topY);
    card(faces + "J_Diamonds", gap * 5 + cardW * 4 - 4, topY);
    card(faces + "Q_Spade", gap * 5 + cardW * 4 + 10, topY);
    card(backPath, gap * 7 + cardW * 6, topY);
    // Face-up cards by pile, from the top of the run down; nullptr ends a run shorter than five.
    const char* runs[7][5] = {{"K_Spade", "Q_Hearts", "J_Clubs", "10_Diamonds", "9_Spade"},
                              {"8_Diamonds", "7_Clubs", nullptr, nullptr, nullptr},
                              {"Q_Clubs", "J_Hearts", "10_Spade", nullptr, nullptr},
                              {"5_Hearts", "4_Spade", "3_Diamonds", "2_Clubs", nullptr},
                              {"K_Diamonds", nullptr, nullptr, nullptr, nullptr},
                              {"6_Spade", "5_Diamonds", "4_Clubs", nullptr, nullptr},
                              {"10_Hearts", "9_Clubs", "8_Hearts", "7_Spade", "6_Diamonds"}};
    for (int pile = 0; pile < 7; ++pile) {
        const double x = gap + pile * (cardW + gap);
        double y = topY + cardH + 26;
        // This pile shows the empty slot mark, so neither face-down cards nor a run is laid here.
        if (pile == 4) {
            card("UI/Place/tableau", x, y);
            continue;
        }
        // As in a fresh deal, the pile's index is its number of face-down cards. In pile 6 they
        // move y by 0.72 of a card height, and its run of five adds another 1.2.
        for (int d = 0; d < pile; ++d) {
            card(backPath, x, y);
            y += downStep;
        }
        for (int c = 0; c < 5 && runs[pile][c] != nullptr; ++c) {
            card(faces + runs[pile][c], x, y);
            if (c + 1 < 5 && runs[pile][c + 1] != nullptr) y += upStep;
        }
    }
    // The HUD as the art is meant to be used: a translucent strip of figures at the top and a
    // button bar of icons with captions at the bottom.
    RoundedRect(cr, 8, 44, width - 16, 52, 14);
    cairo_set_source_rgba(cr, 0.03, 0.06, 0.05, 0.45);
    cairo_fill(cr);
    const char* captions[3] = {"SCORE", "TIME", "MOVES"};
    const char* figures[3] = {"1,250", "03:42", "87"};
    for (int i = 0; i < 3; ++i) {
        // The centre of the i-th third of the width: 90, 270 and 450.
        const double cx = width * (i + 0.5) / 3;
        // TextPath only adds outlines, so the colour may be set after it; the fill then paints and
        // clears them before the next text.
        TextPath(cr, Font::Sans, 8, captions[i], cx, 52, Align::Center);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
        TextPath(cr, Font::SansBold, 16, figures[i], cx, 68, Align::Center);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, height - 86, width, 86);
    cairo_set_source_rgba(cr, 0.02, 0.04, 0.03, 0.5);
    cairo_fill(cr);
    const char* icons[5] = {"settings", "themes", "play", "hint", "undo"};
    const char* labels[5] = {"Settings", "Themes", "Play", "Hint", "Undo"};
    for (int i = 0; i < 5; ++i) {
        const double cx = width * (i + 0.5) / 5;
        // The middle button gets a green disc, placed before the icon so that the icon lies on
        // top.
        if (i == 2) {
            ok = PlaceImage(cr, resources, "UI/Control/button_round_green", cx - 30, height - 82, 60) && ok;
            ok =
                PlaceImage(cr, resources, std::string("UI/Icon/") + icons[i], cx - 18, height - 76, 36) && ok;
        } else {
            ok =
                PlaceImage(cr, resources, std::string("UI/Icon/") + icons[i], cx - 18, height - 76, 36) && ok;
        }
        TextPath(cr, Font::SansBold, 8.5, labels[i], cx, height - 20, Align::Center);
        SetColor(cr, Hex(0xf2efe6));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // The sheet is written even when an image was missing. In that case the missing-image message
    // below replaces any error from the write.
    const bool written = WriteSurface(surface, outDir, ("table_" + std::to_string(face) + ".png"), error);
    cairo_surface_destroy(surface);
    if (!ok) {
        error = "missing image for the mock table";
        return false;
    }
    return written;
}

// A 960 x 540 landscape table: foundations down the left, stock and waste down the right, the
// seven piles between them, the background cover-cropped.
bool WriteLandscapeTable(const std::string& resources, const std::string& outDir, int face, int back, int bg,
                         std::string& error) {
    const int width = 960, height = 540;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // The portrait crop turned on its side: 960 wide and shifted 210 up, so the middle 540 rows
    // show.
    bool ok =
        PlaceImage(cr, resources, "Skin/BG/BG_" + std::to_string(bg), 0, -(960 - 540) / 2.0, 960, false);
    const double cardW = 84, cardH = cardW * kCardHeight / kCardWidth, gap = 14;
    const std::string faces = "Skin/theme_" + std::to_string(face) + "/card/";
    const std::string backPath = "Skin/CardBack/back_" + std::to_string(back);
    auto card = [&](const std::string& path, double x, double y) {
        ok = PlaceImage(cr, resources, path, x, y, cardW) && ok;
    };
    const char* suits[4] = {"Spade", "Hearts", "Clubs", "Diamonds"};
    for (int i = 0; i < 4; ++i) {
        const double y = 14 + i * (cardH + 9);
        // Hearts holds its ace while the other suits show their empty foundation marks.
        if (i == 1) {
            card(faces + "1_Hearts", 24, y);
        } else {
            card(std::string("UI/Place/foundation_") + suits[i], 24, y);
        }
    }
    card("UI/Place/stock_recycle", width - 24 - cardW, 14);
    card(faces + "7_Clubs", width - 24 - cardW, 14 + cardH + 18);
    // Lies 26 units below the seven and covers the rest of it, leaving its top strip visible.
    card(faces + "K_Hearts", width - 24 - cardW, 14 + cardH + 18 + 26);
    // Piles start 40 units right of the foundations, at 148, and repeat every 98. The seventh ends
    // at 820, which leaves 32 units before the right-hand column at 852; a wider card or gap eats
    // into that.
    const double left = 24 + cardW + 40, step = cardW + gap;
    const char* tops[7] = {"Q_Spade", "9_Hearts", "J_Diamonds", "5_Clubs", "K_Clubs", "8_Spade", "3_Hearts"};
    for (int pile = 0; pile < 7; ++pile) {
        const double x = left + pile * step;
        double y = 14;
        // The same deal as in portrait, with a single face-up card on each pile.
        for (int d = 0; d < pile; ++d) {
            card(backPath, x, y);
            y += cardH * 0.12;
        }
        card(faces + tops[pile], x, y);
    }
    cairo_destroy(cr);
    const bool written =
        WriteSurface(surface, outDir, ("table_landscape_" + std::to_string(face) + ".png"), error);
    cairo_surface_destroy(surface);
    if (!ok) {
        error = "missing image for the landscape mock table";
        return false;
    }
    return written;
}

// A settings dialog assembled from the stretchable pieces with their documented borders, over the
// table: a check that the borders hold at other sizes.
bool WriteDialogMock(const std::string& resources, const std::string& outDir, std::string& error) {
    // The same scale goes to LoadRendition and to NineSlice, so the image loaded and the borders
    // cut from it agree.
    const int width = 540, height = 960, scale = 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    bool ok = PlaceImage(cr, resources, "Skin/BG/BG_2", -(960 - 540) / 2.0, 0, 960, false);
    // Darkens the background before the dialog is drawn, so the dialog stands out.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    // Stretches an image over x, y, w, h while keeping borders l, t, r, b. A missing image is
    // noted in `ok` and skipped so the rest still appears; a loaded one belongs to this lambda and
    // is released after drawing.
    auto slice = [&](const std::string& path, double x, double y, double w, double h, double l, double t,
                     double r, double b) {
        cairo_surface_t* img = LoadRendition(resources, path, true, scale);
        if (img == nullptr) {
            ok = false;
            return;
        }
        NineSlice(cr, img, scale, x, y, w, h, l, t, r, b);
        cairo_surface_destroy(img);
    };
    // Here y is the top of the capitals, not the baseline. To centre a cap height of 10 in a tab
    // 40 high at 196, add (40 - 10) / 2 = 15, giving the 211 used below.
    auto text = [&](const std::string& s, double cap, double x, double y, Align align, Color c, bool bold) {
        TextPath(cr, bold ? Font::SansBold : Font::Sans, cap, s, x, y, align);
        SetColor(cr, c);
        cairo_fill(cr);
    };
    slice("UI/Control/panel_dialog", 30, 150, 480, 640, 36, 36, 36, 36);
    // Drawn after the panel because it overlaps the panel's top edge: it spans y 126 to 174 and
    // the panel begins at 150.
    slice("UI/Control/panel_header", 70, 126, 400, 48, 24, 22, 24, 24);
    text("Settings", 17, width / 2.0, 140, Align::Center, Hex(0xffffff), true);
    ok = PlaceImage(cr, resources, "UI/Control/button_round_red", 462, 130, 44) && ok;
    ok = PlaceImage(cr, resources, "UI/Icon/close", 470, 136, 28) && ok;
    const char* tabs[3] = {"DRAW 1", "DRAW 3", "VEGAS"};
    for (int i = 0; i < 3; ++i) {
        // Tabs are 132 wide with 6 between them, hence the step of 138; the caption centres start
        // at 66 + 132 / 2 = 132. The first tab is shown as selected, with its own text colour.
        slice(i == 0 ? "UI/Control/tab_on" : "UI/Control/tab_off", 66 + i * 138, 196, 132, 40, 22, 20, 22,
              20);
        text(tabs[i], 10, 132 + i * 138, 211, Align::Center, i == 0 ? Hex(0x5a3606) : Hex(0x7a6c55), true);
    }
    const char* rows[4] = {"Sound", "Music", "Timer mode", "Left-handed"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 54 high with 10 between them, so the last ends at 502, above the experience
        // caption at 528.
        const double y = 256 + i * 64;
        slice("UI/Control/panel_item", 58, y, 424, 54, 16, 16, 16, 16);
        text(rows[i], 12, 78, y + 21, Align::Left, Hex(0x3b3326), true);
        // Switches on the first and last rows, so both toggle states appear on the sheet.
        ok = PlaceImage(cr, resources, i % 3 == 0 ? "UI/Control/toggle_on" : "UI/Control/toggle_off", 390,
                        y + 7, 72) &&
             ok;
    }
    text("Experience", 11, 78, 528, Align::Left, Hex(0x3b3326), true);
    slice("UI/Control/bar_track", 78, 548, 384, 20, 10, 10, 10, 10);
    // Shares the track's origin and height and covers 62% of its width, about 238 of 384.
    slice("UI/Control/bar_fill_gold", 78, 548, 384 * 0.62, 20, 10, 10, 10, 10);
    // Half the knob's width is taken off so that its centre sits on the end of the fill, at about
    // x = 316.
    ok = PlaceImage(cr, resources, "UI/Control/slider_knob", 78 + 384 * 0.62 - 16, 542, 32) && ok;
    // The labels below are centred by hand: 70 + 190 / 2 = 165, 280 + 95 = 375 and 150 + 120 =
    // 270. Moving a button means moving its label too.
    slice("UI/Control/button_pill_blue", 70, 610, 190, 56, 30, 27, 30, 29);
    slice("UI/Control/button_pill_green", 280, 610, 190, 56, 30, 27, 30, 29);
    text("Statistics", 14, 165, 627, Align::Center, Hex(0xffffff), true);
    text("Play", 14, 375, 627, Align::Center, Hex(0xffffff), true);
    slice("UI/Control/button_pill_orange", 150, 690, 240, 56, 30, 27, 30, 29);
    text("How to play", 14, 270, 707, Align::Center, Hex(0xffffff), true);
    cairo_destroy(cr);
    const bool written = WriteSurface(surface, outDir, "dialog_mock.png", error);
    cairo_surface_destroy(surface);
    if (!ok) {
        error = "missing image for the dialog mock";
        return false;
    }
    return written;
}

}  // namespace

bool WriteMockScreens(const std::string& resources, const std::string& outDir, std::string& error) {
    // Card back and background for each face style, picked by index modulo 4, so a fifth style
    // would reuse the first pair.
    const int backs[4] = {0, 5, 4, 6};
    const int bgs[4] = {0, 2, 1, 5};
    for (int face = 0; face < static_cast<int>(FaceStyles().size()); ++face) {
        // Stops at the first sheet that fails, with `error` set by it; the sheets after it are not
        // written.
        if (!WriteTable(resources, outDir, face, backs[face % 4], bgs[face % 4], error)) return false;
    }
    if (!WriteLandscapeTable(resources, outDir, 1, 3, 4, error)) return false;
    return WriteDialogMock(resources, outDir, error);
}

}  // namespace artgen
