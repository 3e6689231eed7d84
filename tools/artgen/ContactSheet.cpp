// Lays generated PNGs out in labelled grids on a neutral board, and paints mock tables.
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Asset.h"
#include "CardFaces.h"
#include "Catalogue.h"
#include "Draw.h"
#include "Fonts.h"
#include "Suits.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

struct Sheet {
    std::string file;
    std::string title;
    std::vector<Asset> assets;
    double zoom;      // sheet pixels per 1x design pixel
    int sourceScale;  // which rendition to read
    bool labels;
    double maxWidth = 1100;  // rows wrap at this width
};

cairo_surface_t* Load(const std::string& resources, const Asset& a, int scale) {
    const int s = a.scalable ? scale : 1;
    const std::string file = (fs::path(resources) / FileName(a.path, s)).string();
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return nullptr;
    }
    return img;
}

void Label(cairo_t* cr, const std::string& text, double cx, double y, double maxWidth, Color color) {
    TextPath(cr, Font::Sans, 7.5, text, cx, y, Align::Center, maxWidth);
    SetColor(cr, color);
    cairo_fill(cr);
}

struct Placed {
    const Asset* asset;
    double x, y, w, h, cellW;
};

// Flows the images left to right in rows; each cell is at least wide enough for its label.
std::vector<Placed> Layout(const Sheet& sheet, double pad, double top, double labelHeight, double& width,
                           double& height) {
    std::vector<Placed> placed;
    double x = pad, y = top, rowHeight = 0;
    width = 0;
    for (const Asset& a : sheet.assets) {
        const double w = a.width * sheet.zoom, h = a.height * sheet.zoom;
        const double cellW = std::max(w, sheet.labels ? 84.0 : 0.0);
        if (x > pad && x + cellW > sheet.maxWidth) {
            x = pad;
            y += rowHeight + labelHeight + pad;
            rowHeight = 0;
        }
        placed.push_back({&a, x, y, w, h, cellW});
        x += cellW + pad;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, h);
    }
    height = y + rowHeight + labelHeight + pad;
    return placed;
}

bool WriteSheet(const std::string& resources, const std::string& outDir, const Sheet& sheet,
                std::string& error) {
    const double pad = 14, labelHeight = sheet.labels ? 16 : 0, titleHeight = 40;
    double fw = 0, fh = 0;
    const std::vector<Placed> placed = Layout(sheet, pad, titleHeight + pad, labelHeight, fw, fh);
    const int width = static_cast<int>(std::ceil(fw)), height = static_cast<int>(std::ceil(fh));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    VerticalGradient(cr, 0, height, Hex(0x2b3a34), Hex(0x1d2824));
    cairo_paint(cr);
    TextPath(cr, Font::SansBold, 16, sheet.title, pad, 12, Align::Left);
    SetColor(cr, Hex(0xf2efe6));
    cairo_fill(cr);
    for (const Placed& p : placed) {
        const Asset& a = *p.asset;
        cairo_surface_t* img = Load(resources, a, sheet.sourceScale);
        if (img == nullptr) {
            error = "missing image " + a.path;
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            return false;
        }
        const double iw = cairo_image_surface_get_width(img);
        const double s = p.w / iw;
        const double dx = p.x + (p.cellW - p.w) / 2, dy = p.y;
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        if (sheet.labels) {
            const fs::path path(a.path);
            const std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
            Label(cr, name, p.x + p.cellW / 2, p.y + p.h + 4, p.cellW + pad - 2, Hex(0xc9d3cc));
        }
    }
    cairo_destroy(cr);
    const std::string file = (fs::path(outDir) / sheet.file).string();
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

std::vector<Asset> WithPrefix(const std::vector<Asset>& assets, const std::string& prefix) {
    std::vector<Asset> out;
    for (const Asset& a : assets) {
        if (a.path.rfind(prefix, 0) == 0) out.push_back(a);
    }
    return out;
}

// Draws image `path` (1x design size w x h) at (x, y) scaled to `drawW` wide, from the best rendition.
bool Place(cairo_t* cr, const std::string& resources, const std::string& path, double w, double h, double x,
           double y, double drawW, bool scalable = true) {
    Asset a;
    a.path = path;
    a.width = w;
    a.height = h;
    a.scalable = scalable;
    cairo_surface_t* img = Load(resources, a, 2);
    if (img == nullptr) return false;
    const double s = drawW / cairo_image_surface_get_width(img);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
    return true;
}

// A 540 x 960 portrait table as the game shows it on a small phone: seven piles with their
// face-down and face-up cards overlapped, the stock, waste and foundations along the top.
bool WriteTable(const std::string& resources, const std::string& outDir, int face, int back, int bg,
                std::string& error) {
    const int width = 540, height = 960;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    bool ok = Place(cr, resources, "Skin/BG/BG_" + std::to_string(bg), 1920, 1920, -(960 - 540) / 2.0, 0, 960,
                    false);
    const double cardW = 72, cardH = cardW * kCardHeight / kCardWidth, gap = (width - 7 * cardW) / 8;
    const double downStep = cardH * 0.12, upStep = cardH * 0.30;
    const std::string faces = "Skin/theme_" + std::to_string(face) + "/card/";
    const std::string backPath = "Skin/CardBack/back_" + std::to_string(back);
    auto card = [&](const std::string& path, double x, double y) {
        ok = Place(cr, resources, path, kCardWidth, kCardHeight, x, y, cardW) && ok;
    };
    const double topY = 120;
    // Stock and waste on the right, foundations on the left, as a right-handed layout.
    card("UI/Place/foundation_Spade", gap, topY);
    card(faces + "1_Hearts", gap * 2 + cardW, topY);
    card(faces + "2_Hearts", gap * 2 + cardW, topY);
    card("UI/Place/foundation", gap * 3 + cardW * 2, topY);
    card("UI/Place/foundation", gap * 4 + cardW * 3, topY);
    card(faces + "9_Clubs", gap * 5 + cardW * 4 - 18, topY);
    card(faces + "J_Diamonds", gap * 5 + cardW * 4 - 4, topY);
    card(faces + "Q_Spade", gap * 5 + cardW * 4 + 10, topY);
    card(backPath, gap * 7 + cardW * 6, topY);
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
        if (pile == 4) {
            card("UI/Place/tableau", x, y);
            continue;
        }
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
        const double cx = width * (i + 0.5) / 3;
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
        if (i == 2) {
            ok =
                Place(cr, resources, "UI/Control/button_round_green", 64, 64, cx - 30, height - 82, 60) && ok;
            ok = Place(cr, resources, std::string("UI/Icon/") + icons[i], 48, 48, cx - 18, height - 76, 36) &&
                 ok;
        } else {
            ok = Place(cr, resources, std::string("UI/Icon/") + icons[i], 48, 48, cx - 18, height - 76, 36) &&
                 ok;
        }
        TextPath(cr, Font::SansBold, 8.5, labels[i], cx, height - 20, Align::Center);
        SetColor(cr, Hex(0xf2efe6));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const std::string file = (fs::path(outDir) / ("table_" + std::to_string(face) + ".png")).string();
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (!ok) {
        error = "missing image for the mock table";
        return false;
    }
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// A 960 x 540 landscape table: foundations down the left, stock and waste down the right, the
// seven piles between them, the background cover-cropped.
bool WriteLandscapeTable(const std::string& resources, const std::string& outDir, int face, int back, int bg,
                         std::string& error) {
    const int width = 960, height = 540;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    bool ok = Place(cr, resources, "Skin/BG/BG_" + std::to_string(bg), 1920, 1920, 0, -(960 - 540) / 2.0, 960,
                    false);
    const double cardW = 84, cardH = cardW * kCardHeight / kCardWidth, gap = 14;
    const std::string faces = "Skin/theme_" + std::to_string(face) + "/card/";
    const std::string backPath = "Skin/CardBack/back_" + std::to_string(back);
    auto card = [&](const std::string& path, double x, double y) {
        ok = Place(cr, resources, path, kCardWidth, kCardHeight, x, y, cardW) && ok;
    };
    const char* suits[4] = {"Spade", "Hearts", "Clubs", "Diamonds"};
    for (int i = 0; i < 4; ++i) {
        const double y = 14 + i * (cardH + 9);
        if (i == 1) {
            card(faces + "1_Hearts", 24, y);
        } else {
            card(std::string("UI/Place/foundation_") + suits[i], 24, y);
        }
    }
    card("UI/Place/stock_recycle", width - 24 - cardW, 14);
    card(faces + "7_Clubs", width - 24 - cardW, 14 + cardH + 18);
    card(faces + "K_Hearts", width - 24 - cardW, 14 + cardH + 18 + 26);
    const double left = 24 + cardW + 40, step = cardW + gap;
    const char* tops[7] = {"Q_Spade", "9_Hearts", "J_Diamonds", "5_Clubs", "K_Clubs", "8_Spade", "3_Hearts"};
    for (int pile = 0; pile < 7; ++pile) {
        const double x = left + pile * step;
        double y = 14;
        for (int d = 0; d < pile; ++d) {
            card(backPath, x, y);
            y += cardH * 0.12;
        }
        card(faces + tops[pile], x, y);
    }
    cairo_destroy(cr);
    const std::string file =
        (fs::path(outDir) / ("table_landscape_" + std::to_string(face) + ".png")).string();
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (!ok) {
        error = "missing image for the landscape mock table";
        return false;
    }
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// Mono 16-bit samples of a WAV file as written by soundgen; empty when the file is not one.
std::vector<float> ReadMonoWav(const std::string& path, int& rate) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    std::vector<float> samples;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return samples;
    rate = static_cast<int>(b[24] | (b[25] << 8) | (b[26] << 16) | (b[27] << 24));
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
        samples.push_back(static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)) / 32768.0f);
    }
    return samples;
}

// Waveforms of every sound, on one time scale for effects and another for music, with the
// -3 dBFS and -14 dBFS lines, to review envelopes and levels by eye.
bool WriteSoundSheet(const std::string& resources, const std::string& outDir, std::string& error) {
    std::vector<fs::path> files;
    for (const char* dir : {"Sounds", "Music"}) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(resources) / dir, ec)) {
            if (e.path().extension() == ".wav") files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) return true;
    const double rowH = 34, labelW = 150, plotW = 820, pad = 12, titleH = 40;
    const int width = static_cast<int>(labelW + plotW + 2 * pad);
    const int height = static_cast<int>(titleH + files.size() * (rowH + 6) + pad);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, Hex(0x1d2824));
    cairo_paint(cr);
    TextPath(cr, Font::SansBold, 16, "Sounds (effects: 2.5 s across; music: whole track)", pad, 12,
             Align::Left);
    SetColor(cr, Hex(0xf2efe6));
    cairo_fill(cr);
    for (std::size_t i = 0; i < files.size(); ++i) {
        int rate = 0;
        const std::vector<float> samples = ReadMonoWav(files[i].string(), rate);
        if (samples.empty() || rate <= 0) {
            error = "cannot read " + files[i].string();
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            return false;
        }
        const bool music = files[i].parent_path().filename() == "Music";
        const double y = titleH + i * (rowH + 6), mid = y + rowH / 2;
        const std::string name = files[i].parent_path().filename().string() + "/" + files[i].stem().string();
        TextPath(cr, Font::Sans, 8, name, pad, mid - 4, Align::Left, labelW - 8);
        SetColor(cr, Hex(0xc9d3cc));
        cairo_fill(cr);
        const double x0 = pad + labelW;
        cairo_rectangle(cr, x0, y, plotW, rowH);
        SetColor(cr, Hex(0x26332e));
        cairo_fill(cr);
        for (double db : {-3.0, -14.0}) {
            const double a = std::pow(10.0, db / 20) * rowH / 2;
            cairo_rectangle(cr, x0, mid - a, plotW, 0.6);
            cairo_rectangle(cr, x0, mid + a, plotW, 0.6);
        }
        SetColor(cr, Hex(0x6b7d74));
        cairo_fill(cr);
        const double seconds = music ? static_cast<double>(samples.size()) / rate : 2.5;
        const std::size_t perColumn =
            std::max<std::size_t>(1, static_cast<std::size_t>(seconds * rate / plotW));
        for (int col = 0; col < static_cast<int>(plotW); ++col) {
            const std::size_t from = static_cast<std::size_t>(col) * perColumn;
            if (from >= samples.size()) break;
            float lo = 0, hi = 0;
            for (std::size_t k = from; k < std::min(samples.size(), from + perColumn); ++k) {
                lo = std::min(lo, samples[k]);
                hi = std::max(hi, samples[k]);
            }
            cairo_rectangle(cr, x0 + col, mid - hi * rowH / 2, 1, std::max(0.5, (hi - lo) * rowH / 2));
        }
        SetColor(cr, music ? Hex(0x8cc8ff) : Hex(0xffd36b));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const std::string file = (fs::path(outDir) / "sounds.png").string();
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// Draws `img` (a rendition at `scale`) stretched to w x h with the 9-slice borders l, t, r, b given
// in 1x pixels, the way the game is told to draw stretchable art.
void NineSlice(cairo_t* cr, cairo_surface_t* img, int scale, double x, double y, double w, double h, double l,
               double t, double r, double b) {
    const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
    const double sx[4] = {0, l * scale, iw - r * scale, iw};
    const double sy[4] = {0, t * scale, ih - b * scale, ih};
    const double dx[4] = {x, x + l, x + w - r, x + w};
    const double dy[4] = {y, y + t, y + h - b, y + h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, dw / sw, dh / sh);
            cairo_set_source_surface(cr, img, -sx[i], -sy[j]);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
}

// A settings dialog assembled from the stretchable pieces with their documented borders, over the
// table: a check that the borders hold at other sizes.
bool WriteDialogMock(const std::string& resources, const std::string& outDir, std::string& error) {
    const int width = 540, height = 960, scale = 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    bool ok = Place(cr, resources, "Skin/BG/BG_2", 1920, 1920, -(960 - 540) / 2.0, 0, 960, false);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    auto slice = [&](const std::string& path, double x, double y, double w, double h, double l, double t,
                     double r, double b) {
        Asset a;
        a.path = path;
        cairo_surface_t* img = Load(resources, a, scale);
        if (img == nullptr) {
            ok = false;
            return;
        }
        NineSlice(cr, img, scale, x, y, w, h, l, t, r, b);
        cairo_surface_destroy(img);
    };
    auto text = [&](const std::string& s, double cap, double x, double y, Align align, Color c, bool bold) {
        TextPath(cr, bold ? Font::SansBold : Font::Sans, cap, s, x, y, align);
        SetColor(cr, c);
        cairo_fill(cr);
    };
    slice("UI/Control/panel_dialog", 30, 150, 480, 640, 36, 36, 36, 36);
    slice("UI/Control/panel_header", 70, 126, 400, 48, 24, 22, 24, 24);
    text("Settings", 17, width / 2.0, 140, Align::Center, Hex(0xffffff), true);
    ok = Place(cr, resources, "UI/Control/button_round_red", 64, 64, 462, 130, 44) && ok;
    ok = Place(cr, resources, "UI/Icon/close", 48, 48, 470, 136, 28) && ok;
    const char* tabs[3] = {"DRAW 1", "DRAW 3", "VEGAS"};
    for (int i = 0; i < 3; ++i) {
        slice(i == 0 ? "UI/Control/tab_on" : "UI/Control/tab_off", 66 + i * 138, 196, 132, 40, 22, 20, 22,
              20);
        text(tabs[i], 10, 132 + i * 138, 211, Align::Center, i == 0 ? Hex(0x5a3606) : Hex(0x7a6c55), true);
    }
    const char* rows[4] = {"Sound", "Music", "Timer mode", "Left-handed"};
    for (int i = 0; i < 4; ++i) {
        const double y = 256 + i * 64;
        slice("UI/Control/panel_item", 58, y, 424, 54, 16, 16, 16, 16);
        text(rows[i], 12, 78, y + 21, Align::Left, Hex(0x3b3326), true);
        ok = Place(cr, resources, i % 3 == 0 ? "UI/Control/toggle_on" : "UI/Control/toggle_off", 72, 40, 390,
                   y + 7, 72) &&
             ok;
    }
    text("Experience", 11, 78, 528, Align::Left, Hex(0x3b3326), true);
    slice("UI/Control/bar_track", 78, 548, 384, 20, 10, 10, 10, 10);
    slice("UI/Control/bar_fill_gold", 78, 548, 384 * 0.62, 20, 10, 10, 10, 10);
    ok = Place(cr, resources, "UI/Control/slider_knob", 32, 32, 78 + 384 * 0.62 - 16, 542, 32) && ok;
    slice("UI/Control/button_pill_blue", 70, 610, 190, 56, 30, 27, 30, 29);
    slice("UI/Control/button_pill_green", 280, 610, 190, 56, 30, 27, 30, 29);
    text("Statistics", 14, 165, 627, Align::Center, Hex(0xffffff), true);
    text("Play", 14, 375, 627, Align::Center, Hex(0xffffff), true);
    slice("UI/Control/button_pill_orange", 150, 690, 240, 56, 30, 27, 30, 29);
    text("How to play", 14, 270, 707, Align::Center, Hex(0xffffff), true);
    cairo_destroy(cr);
    const std::string file = (fs::path(outDir) / "dialog_mock.png").string();
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (!ok) {
        error = "missing image for the dialog mock";
        return false;
    }
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// 1:1 crops from the middle of each background, to judge the felt's grain at its real size.
bool WriteBackgroundDetail(const std::string& resources, const std::string& outDir, std::string& error) {
    const std::vector<Asset> bgs = Catalogue(Group::Backgrounds);
    const int crop = 200, pad = 10;
    const int width = pad + static_cast<int>(bgs.size()) * (crop + pad), height = crop + 2 * pad;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, Hex(0x1d2824));
    cairo_paint(cr);
    for (std::size_t i = 0; i < bgs.size(); ++i) {
        cairo_surface_t* img = Load(resources, bgs[i], 1);
        if (img == nullptr) {
            error = "missing image " + bgs[i].path;
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            return false;
        }
        const double x = pad + static_cast<double>(i) * (crop + pad);
        const double sx = cairo_image_surface_get_width(img) * 0.5,
                     sy = cairo_image_surface_get_height(img) * 0.5;
        cairo_save(cr);
        cairo_rectangle(cr, x, pad, crop, crop);
        cairo_clip(cr);
        cairo_set_source_surface(cr, img, x - sx, pad - sy);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    const std::string file = (fs::path(outDir) / "backgrounds_detail.png").string();
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace

bool WriteContactSheets(const std::string& resources, const std::string& outDir, std::string& error) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::vector<Sheet> sheets;
    const std::vector<Asset> faces = Catalogue(Group::Faces);
    for (const FaceStyle& style : FaceStyles()) {
        const std::string id = std::to_string(style.id);
        std::vector<Asset> set = WithPrefix(faces, "Skin/theme_" + id + "/");
        // Columns are ranks, rows are suits, the way a player sorts a deck.
        std::vector<Asset> ordered;
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) ordered.push_back(set[rank * 4 + suit]);
        }
        sheets.push_back(
            {"faces_" + id + ".png", "Card faces " + id + ": " + style.name, ordered, 0.75, 2, false, 1400});
    }
    sheets.push_back({"backs.png", "Card backs", Catalogue(Group::Backs), 0.75, 2, true, 1000});
    sheets.push_back(
        {"backgrounds.png", "Table backgrounds", Catalogue(Group::Backgrounds), 0.125, 1, true, 1000});
    const std::vector<Asset> ui = Catalogue(Group::Interface);
    sheets.push_back(
        {"ui_controls.png", "Buttons, panels, controls", WithPrefix(ui, "UI/Control/"), 1, 2, true});
    sheets.push_back({"ui_icons.png", "HUD icons", WithPrefix(ui, "UI/Icon/"), 1, 2, true, 1000});
    sheets.push_back(
        {"ui_badges.png", "Stars, trophies, achievements", WithPrefix(ui, "UI/Badge/"), 1, 2, true});
    sheets.push_back(
        {"ui_places.png", "Empty places and stock marks", WithPrefix(ui, "UI/Place/"), 0.75, 2, true});
    sheets.push_back({"ui_effects.png", "Effects", WithPrefix(ui, "UI/Effect/"), 1, 2, true});
    std::vector<Asset> screens = WithPrefix(ui, "UI/Theme/");
    for (const char* prefix : {"UI/LevelMap/", "UI/Calendar/", "UI/Logo/"}) {
        const std::vector<Asset> part = WithPrefix(ui, prefix);
        screens.insert(screens.end(), part.begin(), part.end());
    }
    sheets.push_back({"ui_screens.png", "Theme thumbnails, level map, calendar, logo", screens, 1, 2, true});
    for (const Sheet& s : sheets) {
        if (s.assets.empty()) continue;
        if (!WriteSheet(resources, outDir, s, error)) return false;
    }
    if (!WriteBackgroundDetail(resources, outDir, error)) return false;
    if (!WriteSoundSheet(resources, outDir, error)) return false;
    if (!WriteDialogMock(resources, outDir, error)) return false;
    const int backs[4] = {0, 5, 4, 6};
    const int bgs[4] = {0, 2, 1, 5};
    for (int face = 0; face < static_cast<int>(FaceStyles().size()); ++face) {
        if (!WriteTable(resources, outDir, face, backs[face % 4], bgs[face % 4], error)) return false;
    }
    return WriteLandscapeTable(resources, outDir, 1, 3, 4, error);
}

}  // namespace artgen
