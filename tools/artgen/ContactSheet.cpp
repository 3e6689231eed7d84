// Lays generated PNGs out in labelled grids on a neutral board, draws the sound waveforms, and
// hands over to the mock screens.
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
#include "MockScreens.h"
#include "Renditions.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Reads rendered images and sounds back from the resources folder and composes them into PNG
// sheets, so the renditions must exist before this runs. WriteContactSheets fills a list of Sheet
// descriptions from the catalogue; for each, WriteSheet asks Layout for the positions and canvas
// size, then loads, scales and labels every image. The background crops, the sound waveforms and
// the mock screens follow in that order. The first step that fails ends the run with false, and
// the later ones are not tried.
struct Sheet {
    std::string file;
    std::string title;
    std::vector<Asset> assets;
    double zoom;      // sheet pixels per 1x design pixel
    int sourceScale;  // which rendition to read
    bool labels;
    double maxWidth = 1100;  // rows wrap at this width
};

// Sets the path first and the colour second, which works because cairo keeps them apart. The fill
// consumes the path, so no text outline is left over for the next shape.
void Label(cairo_t* cr, const std::string& text, double cx, double y, double maxWidth, Color color) {
    TextPath(cr, Font::Sans, 7.5, text, cx, y, Align::Center, maxWidth);
    SetColor(cr, color);
    cairo_fill(cr);
}

// One image's place on a sheet: x and y are the top-left of its cell, w and h the drawn size, and
// cellW the cell's width, which is larger than w when the label needs the room. The asset pointer
// leads into the Sheet's own vector, which must stay unchanged while these are in use.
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
        // A 32 wide icon at zoom 1 gets an 84 wide cell on a labelled sheet and a 32 wide one
        // otherwise.
        const double cellW = std::max(w, sheet.labels ? 84.0 : 0.0);
        // The first test keeps an image that is wider than maxWidth on its own at the start of a
        // row; without it, such an image would wrap again and leave an empty row above it.
        if (x > pad && x + cellW > sheet.maxWidth) {
            x = pad;
            y += rowHeight + labelHeight + pad;
            rowHeight = 0;
        }
        placed.push_back({&a, x, y, w, h, cellW});
        x += cellW + pad;
        // x already includes the gap after the cell, so the widest row brings its right margin
        // with it.
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, h);
    }
    // The last row is never closed by the wrap above, so its height and label are added here.
    height = y + rowHeight + labelHeight + pad;
    return placed;
}

bool WriteSheet(const std::string& resources, const std::string& outDir, const Sheet& sheet,
                std::string& error) {
    const double pad = 14, labelHeight = sheet.labels ? 16 : 0, titleHeight = 40;
    double fw = 0, fh = 0;
    const std::vector<Placed> placed = Layout(sheet, pad, titleHeight + pad, labelHeight, fw, fh);
    // Rounded up so that a fractional layout size does not cut off the last pixel column or row.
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
        cairo_surface_t* img = LoadRendition(resources, a.path, a.scalable, sheet.sourceScale);
        // One missing image gives up the whole sheet before anything is written; the context and
        // the surface are released on this path too.
        if (img == nullptr) {
            error = "missing image " + a.path;
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            return false;
        }
        // The factor comes from the loaded image's real width, so any source scale ends at the
        // planned size: a 240 pixel wide card meant to be 90 wide is drawn at 0.375. Height uses
        // the same factor, which keeps the proportions.
        const double iw = cairo_image_surface_get_width(img);
        const double s = p.w / iw;
        // Centres a narrow image in its wider cell; the tops stay aligned along the row.
        const double dx = p.x + (p.cellW - p.w) / 2, dy = p.y;
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the pattern that the call above has just created, so it has to be
        // set after it and again for each image.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        if (sheet.labels) {
            const fs::path path(a.path);
            // Keeps the last folder and the name, so UI/Badge/star is labelled Badge/star.
            const std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
            // The limit reaches into the gap between cells but stops 2 short of the full cell
            // pitch, so that neighbouring labels stay apart.
            Label(cr, name, p.x + p.cellW / 2, p.y + p.h + 4, p.cellW + pad - 2, Hex(0xc9d3cc));
        }
    }
    cairo_destroy(cr);
    const bool written = WriteSurface(surface, outDir, sheet.file, error);
    cairo_surface_destroy(surface);
    return written;
}

// Keeps the input order, which the reordering of the faces relies on. Searching backwards from
// position 0 can match only at the start of the path.
std::vector<Asset> WithPrefix(const std::vector<Asset>& assets, const std::string& prefix) {
    std::vector<Asset> out;
    for (const Asset& a : assets) {
        if (a.path.rfind(prefix, 0) == 0) out.push_back(a);
    }
    return out;
}

// Mono 16-bit samples of a WAV file as written by soundgen; empty when the file is not one.
std::vector<float> ReadMonoWav(const std::string& path, int& rate) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    std::vector<float> samples;
    // A file that could not be opened gives an empty buffer and also leaves here. The rate is then
    // untouched, so the caller must set it beforehand.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return samples;
    // The sample rate is stored lowest byte first: 0x44 0xAC 0 0 gives 44100.
    rate = static_cast<int>(b[24] | (b[25] << 8) | (b[26] << 16) | (b[27] << 24));
    // Samples start after the 44 byte header, two bytes each, lowest first. The cast to 16 bits
    // brings back the sign: bytes 0x00 0x80 make 32768, which becomes -32768 and then -1.0. A
    // single byte left at the end is ignored.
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
        // With the error code, a folder that cannot be opened yields an empty range instead of an
        // exception, so a missing Sounds or Music folder is skipped.
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(resources) / dir, ec)) {
            if (e.path().extension() == ".wav") files.push_back(e.path());
        }
    }
    // Directory iteration has no defined order; sorting keeps the rows the same from run to run,
    // with Music ahead of Sounds.
    std::sort(files.begin(), files.end());
    // Having no sounds counts as success, and no sheet is written.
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
        // The rate starts at 0, so a file rejected by ReadMonoWav fails here, as does one with a
        // header but no samples.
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
        // Turns decibels into a distance from the middle line: with a half row of 17, -3 dB is
        // 0.708 of full scale or about 12, and -14 dB is 0.2 or about 3.4. Each level is drawn
        // above and below the middle.
        for (double db : {-3.0, -14.0}) {
            const double a = std::pow(10.0, db / 20) * rowH / 2;
            cairo_rectangle(cr, x0, mid - a, plotW, 0.6);
            cairo_rectangle(cr, x0, mid + a, plotW, 0.6);
        }
        SetColor(cr, Hex(0x6b7d74));
        cairo_fill(cr);
        const double seconds = music ? static_cast<double>(samples.size()) / rate : 2.5;
        // Samples covered by one plot column: 2.5 s at 44100 Hz over 820 columns gives 134. The
        // minimum of 1 matters for tracks with fewer samples than columns, where 0 would leave
        // every column without data.
        const std::size_t perColumn =
            std::max<std::size_t>(1, static_cast<std::size_t>(seconds * rate / plotW));
        for (int col = 0; col < static_cast<int>(plotW); ++col) {
            const std::size_t from = static_cast<std::size_t>(col) * perColumn;
            // A sound shorter than the time scale leaves the rest of its plot empty; an effect
            // longer than the scale is cut at the right edge.
            if (from >= samples.size()) break;
            // Starting both extremes at 0 makes each bar touch the middle line, even where all
            // samples of a column have the same sign.
            float lo = 0, hi = 0;
            for (std::size_t k = from; k < std::min(samples.size(), from + perColumn); ++k) {
                lo = std::min(lo, samples[k]);
                hi = std::max(hi, samples[k]);
            }
            // Samples lie within -1 to 1, so a bar stays inside its row. The minimum height of 0.5
            // keeps silence visible as a thin line.
            cairo_rectangle(cr, x0 + col, mid - hi * rowH / 2, 1, std::max(0.5, (hi - lo) * rowH / 2));
        }
        // The columns were gathered into one path, so a single fill paints the whole waveform.
        SetColor(cr, music ? Hex(0x8cc8ff) : Hex(0xffd36b));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const bool written = WriteSurface(surface, outDir, "sounds.png", error);
    cairo_surface_destroy(surface);
    return written;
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
        // Scale 1 and no resizing below: one image pixel is one sheet pixel.
        cairo_surface_t* img = LoadRendition(resources, bgs[i].path, false, 1);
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
        // The clip keeps the full-size background from painting over its neighbours, and the
        // restore lifts it before the next crop.
        cairo_rectangle(cr, x, pad, crop, crop);
        cairo_clip(cr);
        // Shifts the image so that its centre point lands on the crop's top-left corner; for a
        // 1000 wide image the crop shows columns 500 to 700.
        cairo_set_source_surface(cr, img, x - sx, pad - sy);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    const bool written = WriteSurface(surface, outDir, "backgrounds_detail.png", error);
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace

bool WriteContactSheets(const std::string& resources, const std::string& outDir, std::string& error) {
    std::error_code ec;
    // The error code keeps a failure to create the folder from throwing.
    fs::create_directories(outDir, ec);
    std::vector<Sheet> sheets;
    const std::vector<Asset> faces = Catalogue(Group::Faces);
    for (const FaceStyle& style : FaceStyles()) {
        const std::string id = std::to_string(style.id);
        // The closing slash matters: without it, set 1 would also pick up paths of a set 10.
        std::vector<Asset> set = WithPrefix(faces, "Skin/theme_" + id + "/");
        // Columns are ranks, rows are suits, the way a player sorts a deck.
        std::vector<Asset> ordered;
        // The catalogue is expected to list a set rank by rank with four suits each, 52 in all, so
        // rank 2 of suit 1 is at index 9. The loops turn that into rows of one suit.
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) ordered.push_back(set[rank * 4 + suit]);
        }
        // The width of 1400 keeps the 13 ranks on one row: cards are 90 wide at this zoom with
        // gaps of 14, so the thirteenth ends at 1352 and a fourteenth would end at 1456 and wrap.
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
    // Four path prefixes share this sheet, with the theme thumbnails first.
    std::vector<Asset> screens = WithPrefix(ui, "UI/Theme/");
    for (const char* prefix : {"UI/LevelMap/", "UI/Calendar/", "UI/Logo/"}) {
        const std::vector<Asset> part = WithPrefix(ui, prefix);
        screens.insert(screens.end(), part.begin(), part.end());
    }
    sheets.push_back({"ui_screens.png", "Theme thumbnails, level map, calendar, logo", screens, 1, 2, true});
    for (const Sheet& s : sheets) {
        // A prefix that matches nothing produces no file rather than a sheet with only a title.
        if (s.assets.empty()) continue;
        if (!WriteSheet(resources, outDir, s, error)) return false;
    }
    if (!WriteBackgroundDetail(resources, outDir, error)) return false;
    if (!WriteSoundSheet(resources, outDir, error)) return false;
    return WriteMockScreens(resources, outDir, error);
}

}  // namespace artgen
