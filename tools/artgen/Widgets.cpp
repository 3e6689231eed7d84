// Paints the controls with one shared look: a top-lit body, a darker lip underneath that reads as
// depth, and a thin light rim along the top edge.
#include "Widgets.h"

#include <string>

#include "Draw.h"

namespace artgen {
namespace {

// Paints buttons, panels, toggles, bars, tabs and small markers, working in layers from the shadow
// up to the rim, since each later fill covers what lies beneath. WidgetAssets joins each painter
// to a name and a size through Make, and the stored callbacks paint when they are run. Both button
// shapes go through RaisedBody and take their colours from a Tone in kTones; the other painters
// carry their own colours. Coordinates inside a painter have to fit the size registered for it.
struct Tone {
    const char* name;
    Color top, bottom, lip;
};

// The names become the endings of image names, as in "button_round_green", so renaming one renames
// two images. Callbacks refer to these entries, which last for the whole run.
const Tone kTones[] = {
    {"green", Hex(0x5cc96b), Hex(0x2f9a44), Hex(0x1f6d2f)},
    {"blue", Hex(0x5aa6f2), Hex(0x2b6fd0), Hex(0x1c4c93)},
    {"orange", Hex(0xffbf47), Hex(0xf08a1c), Hex(0xb35f10)},
    {"red", Hex(0xf26a6a), Hex(0xd2383f), Hex(0x90222a)},
    {"grey", Hex(0xc3c9d0), Hex(0x939ba5), Hex(0x666d77)},
};

// A raised body in a w x h box: the lip takes the bottom `lip` pixels.
void RaisedBody(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& tone, double lip) {
    // Three nested shapes share the same top and end at different heights. For y = 2, h = 60 and
    // lip = 5 the shadow ends at 62, the lip at 60.5 and the body at 55.5, so a strip of each
    // shows below the next.
    RoundedRect(cr, x, y + 1.5, w, h - 1.5, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h - 1.5, r);
    SetColor(cr, tone.lip);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h - lip - 1.5, r);
    VerticalGradient(cr, y, y + h - lip, tone.top, tone.bottom);
    cairo_fill(cr);
    // Gloss on the upper half.
    RoundedRect(cr, x + 3, y + 2.5, w - 6, (h - lip) * 0.45, r - 2.5 > 1 ? r - 2.5 : 1);
    // The gradient spans the height of the gloss alone, from 4.5 to 29.25 on the round button, and
    // is nearly gone at its lower end.
    VerticalGradient(cr, y + 2.5, y + 2.5 + (h - lip) * 0.45, Color{1, 1, 1, 0.35}, Color{1, 1, 1, 0.04});
    cairo_fill(cr);
    // The half pixel inset keeps the 1 wide rim inside the body, clear of the lip.
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - lip - 2.5, r - 0.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Color{1, 1, 1, 0.25});
    cairo_stroke(cr);
}

void RoundButton(cairo_t* cr, const Tone& tone) {
    // The radius is half of the 60 box, which makes the outline round; 2 pixels stay free on each
    // side of the 64 tile.
    RaisedBody(cr, 2, 2, 60, 60, 30, tone, 5);
}
void PillButton(cairo_t* cr, const Tone& tone) {
    // A radius of half the height, 26 of 52, gives the pill its semicircular ends.
    RaisedBody(cr, 2, 2, 156, 52, 26, tone, 5);
}

void DialogPanel(cairo_t* cr) {
    // The panel covers 8 to 120 of the 128 tile, and the margin of 8 gives the shadow room to
    // spread. The shadow has to come first so that the panel hides its middle.
    SoftShadow(cr, 8, 10, 112, 110, 20, 7, 0.35);
    RoundedRect(cr, 8, 8, 112, 112, 20);
    VerticalGradient(cr, 8, 120, Hex(0xfffdf8), Hex(0xf1ebdf));
    cairo_fill(cr);
    // Inset by half of the 1.5 line, the border stays within the panel's edge; the radius drops by
    // the same 0.75.
    RoundedRect(cr, 8.75, 8.75, 110.5, 110.5, 19.25);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xd8ccb3));
    cairo_stroke(cr);
    RoundedRect(cr, 13, 13, 102, 102, 15);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xe9dfc9));
    cairo_stroke(cr);
}

// The title ribbon across the top of a dialog.
void HeaderPanel(cairo_t* cr) {
    // The shadow ends at 48 and the ribbon at 44, so the lowest 4 pixels of the image hold shadow
    // alone. Anything aligned to the ribbon's edge has to allow for them.
    RoundedRect(cr, 0, 2, 128, 46, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    RoundedRect(cr, 0, 0, 128, 44, 14);
    VerticalGradient(cr, 0, 44, Hex(0x3c8d5a), Hex(0x22643b));
    cairo_fill(cr);
    RoundedRect(cr, 3, 2.5, 122, 18, 11);
    VerticalGradient(cr, 2.5, 20.5, Color{1, 1, 1, 0.22}, Color{1, 1, 1, 0.02});
    cairo_fill(cr);
    RoundedRect(cr, 0.5, 0.5, 127, 43, 13.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xd9b45a));
    cairo_stroke(cr);
}

// A sunken tile for list rows and item slots inside a dialog.
void ItemPanel(cairo_t* cr) {
    RoundedRect(cr, 1, 1, 94, 94, 12);
    // Darker at the top and lighter at the bottom, the reverse of the raised buttons, which makes
    // the tile look pressed in.
    VerticalGradient(cr, 1, 95, Hex(0xece5d6), Hex(0xf7f2e8));
    cairo_fill(cr);
    RoundedRect(cr, 1.5, 1.5, 93, 93, 11.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xd3c6aa));
    cairo_stroke(cr);
    RoundedRect(cr, 2.5, 3, 91, 91, 10.5);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.06);
    cairo_stroke(cr);
}

// The translucent strip behind the HUD texts and buttons.
void HudPanel(cairo_t* cr) {
    RoundedRect(cr, 0, 0, 64, 64, 16);
    cairo_set_source_rgba(cr, 0.03, 0.06, 0.05, 0.45);
    cairo_fill(cr);
    RoundedRect(cr, 0.5, 0.5, 63, 63, 15.5);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_stroke(cr);
}

void Toggle(cairo_t* cr, bool on) {
    RoundedRect(cr, 2, 3, 68, 34, 17);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, 68, 34, 17);
    if (on) {
        // The darker green is on top, so the track looks hollow next to the raised knob.
        VerticalGradient(cr, 2, 36, Hex(0x3fa853), Hex(0x5cc96b));
    } else {
        VerticalGradient(cr, 2, 36, Hex(0xb4bac2), Hex(0xd3d8de));
    }
    cairo_fill(cr);
    RoundedRect(cr, 2.5, 2.5, 67, 33, 16.5);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_stroke(cr);
    // The track runs from 2 to 70 with end radius 17, so its end centres are at 19 and 53. A knob
    // of radius 14 there keeps 3 pixels of track around it.
    const double kx = on ? 53 : 19;
    Circle(cr, kx, 20.5, 14.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    Circle(cr, kx, 19, 14);
    // The bright centre sits up and to the left of the knob's middle, as if lit from that side.
    RadialGradient(cr, kx - 3, 14, 18, Hex(0xffffff), Hex(0xe3e6ea));
    cairo_fill(cr);
}

void BarTrack(cairo_t* cr, double w, double h) {
    // Half the height as radius rounds the ends fully at either size in use, 10 for a height of 20
    // and 14 for 28.
    RoundedRect(cr, 0, 0, w, h, h / 2);
    VerticalGradient(cr, 0, h, Color{0, 0, 0, 0.45}, Color{0, 0, 0, 0.25});
    cairo_fill(cr);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2 - 0.5);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_stroke(cr);
}

void BarFill(cairo_t* cr, double w, double h, Color top, Color bottom) {
    // The fill is inset by 2 within an image as large as the track's, so with both laid at the
    // same position a border of the track stays visible. At 64 x 20 the fill is 60 x 16 with
    // radius 8.
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    VerticalGradient(cr, 2, h - 2, top, bottom);
    cairo_fill(cr);
    // The gloss scales with the bar: 6.72 high with radius 3.2 at height 20, and 10.08 with 4.8 at
    // 28, so the radius stays just under half its height.
    RoundedRect(cr, 4, 3, w - 8, (h - 4) * 0.42, (h - 4) * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

void Tab(cairo_t* cr, bool on) {
    RoundedRect(cr, 1, 1, 118, 42, 21);
    if (on) {
        VerticalGradient(cr, 1, 43, Hex(0xffcf5c), Hex(0xf0a027));
        // The path is kept for the outline; both branches leave its colour and width set for the
        // shared stroke at the end.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Hex(0xc07a14));
    } else {
        SetColor(cr, Hex(0xe6dcc8));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Hex(0xcdbf9f));
    }
    cairo_stroke(cr);
}

void SliderKnob(cairo_t* cr) {
    // Shifted down 1.5 and 0.5 larger than the knob, the shadow ends at 31 and so fits the 32
    // tile.
    Circle(cr, 16, 17.5, 13.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    Circle(cr, 16, 16, 13);
    RadialGradient(cr, 13, 11, 17, Hex(0xffffff), Hex(0xdde1e6));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xaab1ba));
    cairo_stroke(cr);
    Circle(cr, 16, 16, 5);
    SetColor(cr, Hex(0x3fa853));
    cairo_fill(cr);
}

// The red dot that counts unread items on a button (the game writes the number).
void NoticeDot(cairo_t* cr) {
    Circle(cr, 12, 12.8, 11);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // A white disc of radius 10.5 under the red one of radius 9 leaves a ring of 1.5 that sets the
    // dot off from the button.
    Circle(cr, 12, 12, 10.5);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    Circle(cr, 12, 12, 9);
    VerticalGradient(cr, 3, 21, Hex(0xff6b6b), Hex(0xd2262e));
    cairo_fill(cr);
}

// Adds the common folder to the name, so callers pass the bare name. The size is in 1x pixels and
// is not handed on to the painter.
Asset Make(const std::string& name, double w, double h, std::function<void(cairo_t*)> paint) {
    Asset a;
    a.path = "UI/Control/" + name;
    a.width = w;
    a.height = h;
    a.paint = std::move(paint);
    return a;
}

}  // namespace

std::vector<Asset> WidgetAssets() {
    std::vector<Asset> assets;
    // Capturing the tone by reference is sound because the loop variable refers to an entry of the
    // static kTones, not to a copy that ends with the loop.
    for (const Tone& tone : kTones) {
        assets.push_back(Make(std::string("button_round_") + tone.name, 64, 64,
                              [&tone](cairo_t* cr) { RoundButton(cr, tone); }));
    }
    for (const Tone& tone : kTones) {
        assets.push_back(Make(std::string("button_pill_") + tone.name, 160, 56,
                              [&tone](cairo_t* cr) { PillButton(cr, tone); }));
    }
    assets.push_back(Make("panel_dialog", 128, 128, DialogPanel));
    assets.push_back(Make("panel_header", 128, 48, HeaderPanel));
    assets.push_back(Make("panel_item", 96, 96, ItemPanel));
    assets.push_back(Make("panel_hud", 64, 64, HudPanel));
    // The lambdas fix the extra argument, since a stored painter receives nothing but the cairo
    // context.
    assets.push_back(Make("toggle_on", 72, 40, [](cairo_t* cr) { Toggle(cr, true); }));
    assets.push_back(Make("toggle_off", 72, 40, [](cairo_t* cr) { Toggle(cr, false); }));
    // The size appears twice, once for the image and once for the painter, and the two must be
    // changed together or the bar will not fill its image.
    assets.push_back(Make("bar_track", 64, 20, [](cairo_t* cr) { BarTrack(cr, 64, 20); }));
    assets.push_back(Make("bar_fill_green", 64, 20,
                          [](cairo_t* cr) { BarFill(cr, 64, 20, Hex(0x7be07f), Hex(0x35a545)); }));
    assets.push_back(Make("bar_fill_gold", 64, 20,
                          [](cairo_t* cr) { BarFill(cr, 64, 20, Hex(0xffe07a), Hex(0xe8a01e)); }));
    assets.push_back(Make("bar_fill_blue", 64, 20,
                          [](cairo_t* cr) { BarFill(cr, 64, 20, Hex(0x8cc8ff), Hex(0x2f7fe0)); }));
    // The loading bar uses the same two painters at 256 x 28; track and fill have equal sizes so
    // that they line up when laid over each other.
    assets.push_back(Make("loading_track", 256, 28, [](cairo_t* cr) { BarTrack(cr, 256, 28); }));
    assets.push_back(Make("loading_fill", 256, 28,
                          [](cairo_t* cr) { BarFill(cr, 256, 28, Hex(0xffe07a), Hex(0xe8a01e)); }));
    assets.push_back(Make("slider_knob", 32, 32, SliderKnob));
    assets.push_back(Make("notice_dot", 24, 24, NoticeDot));
    assets.push_back(Make("tab_on", 120, 44, [](cairo_t* cr) { Tab(cr, true); }));
    assets.push_back(Make("tab_off", 120, 44, [](cairo_t* cr) { Tab(cr, false); }));
    return assets;
}

}  // namespace artgen
