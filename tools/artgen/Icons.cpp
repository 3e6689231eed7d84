// Glyph outlines on a 48-unit grid; strokes use round caps so the icons share one weight.
#include "Icons.h"

#include <cmath>

namespace artgen {
namespace {

// Draws icons as small functions on a 48-unit grid and packs them as white, shadowed assets.
// Glyphs() maps names to functions; DrawGlyph looks a name up there, and IconAssets builds one
// asset per name with a paint closure that calls DrawGlyph later. Some glyphs cut parts out with
// the CLEAR operator, which erases whatever is already on the target, so the closure draws into a
// group first and uses the result as a mask. Glyph functions may change cairo state freely, since
// DrawGlyph saves and restores it around them.
constexpr double kW = 4.2;  // stroke weight of line glyphs

// Sets width, caps, joins and colour but leaves dash pattern and operator as the caller set them.
// cairo_stroke also clears the path, so the next shape starts empty.
void Stroke(cairo_t* cr, Color c, double width = kW) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, c);
    cairo_stroke(cr);
}

// Fills under the current fill rule and clears the path; glyphs with holes switch the rule before
// calling this.
void Fill(cairo_t* cr, Color c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

void Play(cairo_t* cr, Color c) {
    cairo_move_to(cr, 16, 10);
    cairo_line_to(cr, 38, 24);
    cairo_line_to(cr, 16, 38);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking the filled triangle with round joins softens its corners and grows it by half the
    // width: the left edge moves from 16 to 13.5.
    cairo_set_line_width(cr, 5);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Hint(cairo_t* cr, Color c) {
    // Bulb: a circle that narrows into the neck.
    cairo_new_sub_path(cr);
    // Runs over the top from about 140 to 400 degrees, leaving the bottom open. It starts near
    // (15.5, 26), which is where the last neck curve comes back to.
    cairo_arc(cr, 24, 19, 11, M_PI * 0.78, M_PI * 2.22);
    cairo_curve_to(cr, 31, 28, 30, 30, 29.5, 32);
    cairo_line_to(cr, 18.5, 32);
    cairo_curve_to(cr, 18, 30, 17, 28, 15.4, 26.1);
    cairo_close_path(cr);
    Fill(cr, c);
    RoundedRect(cr, 18.5, 34, 11, 3.4, 1.5);
    RoundedRect(cr, 19.5, 38.6, 9, 3.4, 1.5);
    Fill(cr, c);
    // The glint is cut back out of the bulb.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 24, 19, 6.5, M_PI * 1.05, M_PI * 1.45);
    // CLEAR ignores the colour and removes what the stroke covers. The operator goes back to OVER
    // afterwards so that later drawing adds paint again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Stroke(cr, c, 2.2);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Undo(cairo_t* cr, Color c) {
    cairo_new_sub_path(cr);
    // Decreasing angles take the arc from the bottom (25, 38) through the right side to the top
    // (25, 16). The two lines then lengthen its ends to the left, the upper one reaching the
    // arrowhead.
    cairo_arc_negative(cr, 25, 27, 11, M_PI * 0.5, -M_PI * 0.5);
    cairo_move_to(cr, 25, 16);
    cairo_line_to(cr, 17, 16);
    cairo_move_to(cr, 25, 38);
    cairo_line_to(cr, 20, 38);
    Stroke(cr, c);
    cairo_move_to(cr, 9, 16);
    cairo_line_to(cr, 18, 8.5);
    cairo_line_to(cr, 18, 23.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Settings(cairo_t* cr, Color c) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        // Points lie 11.25 degrees apart, four to a tooth: two at radius 18 for the tip, two at
        // 13.5 for the gap. Points 0 and 1 place the first tip between about -16.9 and -5.6
        // degrees.
        const double a = (i - 1.5) * 2 * M_PI / (teeth * 4);
        const double r = (i % 4 < 2) ? 18 : 13.5;
        cairo_line_to(cr, 24 + r * std::cos(a), 24 + r * std::sin(a));
    }
    cairo_close_path(cr);
    Circle(cr, 24, 24, 6);
    // Even-odd makes the inner circle a hole whichever way it is traced; under the winding rule
    // that would depend on direction.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Themes(cairo_t* cr, Color c) {
    // A painter's palette with a thumb hole and four paint wells.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 24, 7);
    cairo_curve_to(cr, 34, 7, 42, 14, 42, 23);
    cairo_curve_to(cr, 42, 30, 36, 31, 32, 30);
    cairo_curve_to(cr, 28, 29.5, 26.5, 33, 28, 36);
    cairo_curve_to(cr, 29.5, 39.5, 27, 41, 24, 41);
    cairo_curve_to(cr, 14, 41, 6, 33.5, 6, 24);
    cairo_curve_to(cr, 6, 14, 14, 7, 24, 7);
    cairo_close_path(cr);
    Circle(cr, 16, 18, 3.4);
    Circle(cr, 25, 14, 3.4);
    Circle(cr, 34, 18.5, 3.4);
    Circle(cr, 14.5, 28.5, 3.4);
    // The circles lie inside the outline, so even-odd leaves them open and the background shows
    // through.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Leaderboard(cairo_t* cr, Color c) {
    // The three blocks differ in height but share a base at y = 42: 16 + 26, 24 + 18 and 29 + 13.
    // One unit of space separates neighbours.
    RoundedRect(cr, 18, 16, 12, 26, 2);
    RoundedRect(cr, 5, 24, 12, 18, 2);
    RoundedRect(cr, 31, 29, 12, 13, 2);
    Fill(cr, c);
    StarPath(cr, 24, 8.5, 5.5, 2.3, 5);
    Fill(cr, c);
}

void LevelMap(cairo_t* cr, Color c) {
    // A folded map of three panels.
    cairo_move_to(cr, 6, 13);
    cairo_line_to(cr, 17, 9);
    cairo_line_to(cr, 31, 13);
    cairo_line_to(cr, 42, 9);
    cairo_line_to(cr, 42, 35);
    cairo_line_to(cr, 31, 39);
    cairo_line_to(cr, 17, 35);
    cairo_line_to(cr, 6, 39);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3.4);
    SetColor(cr, c);
    // Keeps the outline for the fill that follows. That fill has 35% of the colour's alpha, so the
    // folds, route and marker still stand out against the panels.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * 0.35);
    cairo_fill(cr);
    cairo_move_to(cr, 17, 9);
    cairo_line_to(cr, 17, 35);
    cairo_move_to(cr, 31, 13);
    cairo_line_to(cr, 31, 39);
    Stroke(cr, c, 3);
    // A route marker on the middle panel.
    const double dashes[] = {0.1, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, 11, 31);
    cairo_curve_to(cr, 18, 26, 22, 30, 27, 22);
    Stroke(cr, c, 2.6);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_sub_path(cr);
    // The half circle ends at (39, 18); the line to (34, 28) and the closing edge back to (29, 18)
    // form the pin's point.
    cairo_arc(cr, 34, 18, 5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 34, 28);
    cairo_close_path(cr);
    Fill(cr, c);
}

void Missions(cairo_t* cr, Color c) {
    // A clipboard with two ticked lines.
    RoundedRect(cr, 10, 9, 28, 34, 4);
    Stroke(cr, c, 3.6);
    // The solid clip spans y 5.5 to 12.5 and so straddles the board's top edge at 9.
    RoundedRect(cr, 17, 5.5, 14, 7, 2.5);
    Fill(cr, c);
    // Both rows go into one path and one stroke; the second repeats the first 11 units lower.
    cairo_move_to(cr, 15, 22);
    cairo_line_to(cr, 18, 25);
    cairo_line_to(cr, 22.5, 19.5);
    cairo_move_to(cr, 26, 22.5);
    cairo_line_to(cr, 33, 22.5);
    cairo_move_to(cr, 15, 33);
    cairo_line_to(cr, 18, 36);
    cairo_line_to(cr, 22.5, 30.5);
    cairo_move_to(cr, 26, 33.5);
    cairo_line_to(cr, 33, 33.5);
    Stroke(cr, c, 3);
}

void Autocomplete(cairo_t* cr, Color c) {
    // A magic wand with sparkles: the cards fly home by themselves. It keeps to the left of the
    // grid with clear space on the right, where a caption follows it on the autocomplete button.
    cairo_move_to(cr, 7, 40);
    cairo_line_to(cr, 24, 23);
    Stroke(cr, c, 5);
    StarPath(cr, 28, 18.5, 7.5, 3, 4);
    Fill(cr, c);
    StarPath(cr, 35, 31, 3.6, 1.4, 4);
    Fill(cr, c);
    StarPath(cr, 15, 10, 3.4, 1.3, 4);
    Fill(cr, c);
}

void Close(cairo_t* cr, Color c) {
    // Both diagonals share one stroke, so the crossing is painted once and stays even with a
    // translucent colour.
    cairo_move_to(cr, 13, 13);
    cairo_line_to(cr, 35, 35);
    cairo_move_to(cr, 35, 13);
    cairo_line_to(cr, 13, 35);
    Stroke(cr, c, 5.5);
}

void Back(cairo_t* cr, Color c) {
    cairo_move_to(cr, 29, 10);
    cairo_line_to(cr, 15, 24);
    cairo_line_to(cr, 29, 38);
    Stroke(cr, c, 5.5);
}

void Calendar(cairo_t* cr, Color c) {
    RoundedRect(cr, 7, 10, 34, 31, 4);
    Stroke(cr, c, 3.6);
    RoundedRect(cr, 7, 10, 34, 9, 3);
    Fill(cr, c);
    cairo_move_to(cr, 15, 6);
    cairo_line_to(cr, 15, 12);
    cairo_move_to(cr, 33, 6);
    cairo_line_to(cr, 33, 12);
    Stroke(cr, c, 3.6);
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 3; ++k) {
            // Cells start at x 13, 21.5 and 30 and at y 24 and 31.5. The last one ends at (35,
            // 36), inside the frame that runs to (41, 41).
            RoundedRect(cr, 13 + k * 8.5, 24 + r * 7.5, 5, 4.5, 1);
        }
    }
    Fill(cr, c);
}

void Statistics(cairo_t* cr, Color c) {
    // The bars rise to the right from a common base at y = 41, so a changed top needs a matching
    // change of height.
    RoundedRect(cr, 8, 26, 7, 15, 1.5);
    RoundedRect(cr, 20.5, 16, 7, 25, 1.5);
    RoundedRect(cr, 33, 8, 7, 33, 1.5);
    Fill(cr, c);
}

// Shared by Sound and SoundOff. With its stroke the body ends at x = 24, leaving the right half
// for the waves or the cross.
void Speaker(cairo_t* cr, Color c) {
    cairo_move_to(cr, 7, 19);
    cairo_line_to(cr, 14, 19);
    cairo_line_to(cr, 23, 11);
    cairo_line_to(cr, 23, 37);
    cairo_line_to(cr, 14, 29);
    cairo_line_to(cr, 7, 29);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Sound(cairo_t* cr, Color c) {
    Speaker(cr, c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 24, 24, 7, -M_PI / 4, M_PI / 4);
    // Without a new sub-path, cairo would join the end of the first arc to the start of the second
    // with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 24, 24, 14, -M_PI / 4, M_PI / 4);
    Stroke(cr, c, 3.4);
}

void SoundOff(cairo_t* cr, Color c) {
    Speaker(cr, c);
    cairo_move_to(cr, 29, 18);
    cairo_line_to(cr, 40, 30);
    cairo_move_to(cr, 40, 18);
    cairo_line_to(cr, 29, 30);
    Stroke(cr, c, 3.6);
}

void Music(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_translate(cr, 15, 35);
    // Stretches the circle into an oval note head 6.5 units to either side, so its right edge
    // reaches 21.5, just past the stem at 20.5. The restore before the fill leaves the path as
    // built.
    cairo_scale(cr, 1.25, 1);
    Circle(cr, 0, 0, 5.2);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 34, 31);
    cairo_scale(cr, 1.25, 1);
    Circle(cr, 0, 0, 5.2);
    cairo_restore(cr);
    Fill(cr, c);
    cairo_move_to(cr, 20.5, 35);
    cairo_line_to(cr, 20.5, 11);
    cairo_line_to(cr, 39.5, 7);
    cairo_line_to(cr, 39.5, 31);
    Stroke(cr, c, 3.4);
    // A second, thicker line just below the first thickens the beam between the stems.
    cairo_move_to(cr, 20.5, 13);
    cairo_line_to(cr, 39.5, 9);
    Stroke(cr, c, 5);
}

void MusicOff(cairo_t* cr, Color c) {
    Music(cr, c);
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 40, 40);
    // Clears a band 8 wide along the diagonal before drawing the 3.6 slash in it, which leaves a
    // gap of 2.2 on either side between slash and note.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Stroke(cr, c, 8);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 40, 40);
    Stroke(cr, c, 3.6);
}

void Check(cairo_t* cr, Color c) {
    cairo_move_to(cr, 10, 25);
    cairo_line_to(cr, 20, 35);
    cairo_line_to(cr, 38, 14);
    Stroke(cr, c, 6);
}

void Info(cairo_t* cr, Color c) {
    Circle(cr, 24, 24, 17);
    Stroke(cr, c, 3.6);
    Circle(cr, 24, 15.5, 2.8);
    Fill(cr, c);
    cairo_move_to(cr, 24, 22);
    cairo_line_to(cr, 24, 33);
    Stroke(cr, c, 4.5);
}

void NewDeal(cairo_t* cr, Color c) {
    // Two fanned cards with a plus sign.
    cairo_save(cr);
    // Moving the origin to the card's centre first makes it turn about its own middle: about 12.6
    // degrees anticlockwise here and 10.3 clockwise for the front card.
    cairo_translate(cr, 20, 25);
    cairo_rotate(cr, -0.22);
    RoundedRect(cr, -9, -13, 18, 26, 3);
    Stroke(cr, c, 3.2);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 28, 23);
    cairo_rotate(cr, 0.18);
    RoundedRect(cr, -9, -13, 18, 26, 3);
    Fill(cr, c);
    cairo_restore(cr);
    // The plus is laid out after the restore, so it stays upright, centred on the front card at
    // (28, 23), and is then cut out of it.
    cairo_move_to(cr, 28, 17);
    cairo_line_to(cr, 28, 29);
    cairo_move_to(cr, 22, 23);
    cairo_line_to(cr, 34, 23);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Stroke(cr, c, 3.2);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The win dialog's badge: a cup on a stem and a base, with two handles.
void Trophy(cairo_t* cr, Color c) {
    cairo_move_to(cr, 13, 8);
    cairo_line_to(cr, 35, 8);
    cairo_curve_to(cr, 35, 22, 31, 28, 24, 29);
    cairo_curve_to(cr, 17, 28, 13, 22, 13, 8);
    cairo_close_path(cr);
    Fill(cr, c);
    cairo_new_sub_path(cr);
    // The left handle's arc passes through 180 degrees and the right one, drawn with decreasing
    // angles, through 0, so both bulge away from the cup.
    cairo_arc(cr, 13, 15, 5.5, M_PI / 2, 3 * M_PI / 2);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 35, 15, 5.5, M_PI / 2, -M_PI / 2);
    Stroke(cr, c, 3);
    RoundedRect(cr, 21.5, 28, 5, 7, 1);
    RoundedRect(cr, 15, 35, 18, 5.5, 2);
    Fill(cr, c);
}

// A question: a hook over a dot, in a ring like the notice's.
void Question(cairo_t* cr, Color c) {
    Circle(cr, 24, 24, 17);
    Stroke(cr, c, 3.6);
    cairo_new_sub_path(cr);
    // Goes from the left over the top and on to 63 degrees, at about (26.7, 24.3), from where the
    // line runs back to the centre.
    cairo_arc(cr, 24, 19, 6, M_PI, M_PI * 2.35);
    cairo_line_to(cr, 24, 28);
    Stroke(cr, c, 4.2);
    Circle(cr, 24, 33.5, 2.8);
    Fill(cr, c);
}

// The rating dialog's badge: a five-pointed star.
void Star(cairo_t* cr, Color c) {
    for (int i = 0; i < 10; ++i) {
        // Even points are tips at radius 18 and odd ones notches at 7.5, 36 degrees apart from the
        // top. The centre sits at y = 25 because the lower tips reach down only to about 39.6,
        // while the top one is at 7.
        const double r = i % 2 == 0 ? 18 : 7.5;
        const double a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0)
            cairo_move_to(cr, 24 + r * std::cos(a), 25 + r * std::sin(a));
        else
            cairo_line_to(cr, 24 + r * std::cos(a), 25 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

using Glyph = void (*)(cairo_t*, Color);

// The one place where a glyph is registered. Its order carries through to IconNames and
// IconAssets, and the name becomes part of the asset path.
const std::vector<std::pair<std::string, Glyph>>& Glyphs() {
    static const std::vector<std::pair<std::string, Glyph>> glyphs = {
        {"play", Play},
        {"hint", Hint},
        {"undo", Undo},
        {"settings", Settings},
        {"themes", Themes},
        {"leaderboard", Leaderboard},
        {"levelmap", LevelMap},
        {"missions", Missions},
        {"autocomplete", Autocomplete},
        {"close", Close},
        {"back", Back},
        {"calendar", Calendar},
        {"statistics", Statistics},
        {"sound_on", Sound},
        {"sound_off", SoundOff},
        {"music_on", Music},
        {"music_off", MusicOff},
        {"check", Check},
        {"info", Info},
        {"new_deal", NewDeal},
        {"trophy", Trophy},
        {"question", Question},
        {"star", Star},
    };
    return glyphs;
}

}  // namespace

const std::vector<std::string>& IconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& g : Glyphs()) n.push_back(g.first);
        return n;
    }();
    return names;
}

// An unknown name draws nothing and reports nothing. The restore undoes operator, fill rule and
// dash changes made by the glyph.
void DrawGlyph(cairo_t* cr, const std::string& name, Color color) {
    for (const auto& g : Glyphs()) {
        if (g.first == name) {
            cairo_save(cr);
            g.second(cr, color);
            cairo_restore(cr);
            return;
        }
    }
}

std::vector<Asset> IconAssets() {
    std::vector<Asset> assets;
    for (const std::string& name : IconNames()) {
        Asset a;
        a.path = "UI/Icon/" + name;
        a.width = 48;
        a.height = 48;
        a.paint = [name](cairo_t* cr) {
            // The glyph is drawn on its own layer so cut-outs stay transparent, then shadowed.
            cairo_push_group(cr);
            // The mask uses the group's alpha alone, so black serves only to make the glyph
            // opaque.
            DrawGlyph(cr, name, Color{0, 0, 0, 1});
            cairo_pattern_t* mask = cairo_pop_group(cr);
            // Three faint copies lie 1.8, 1.2 and 0.6 units down. Where they overlap the shadow
            // reaches 1 - 0.87^3, about 34%, and it thins out towards its lower edge.
            for (int i = 3; i >= 1; --i) {
                cairo_save(cr);
                cairo_translate(cr, 0, 0.6 * i);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.13);
                cairo_mask(cr, mask);
                cairo_restore(cr);
            }
            // The white glyph goes on last, over its shadow.
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
        };
        assets.push_back(std::move(a));
    }
    return assets;
}

}  // namespace artgen
