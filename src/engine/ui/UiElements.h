// What a screen shows the player, as a flat list: every interactive element (buttons, toggles,
// sliders, text fields) and every text below a scene object, with its rectangle in screen
// pixels. A layout check reads it to see that nothing leaves the safe area, that no two things
// to tap lie on each other and that no text spills out of its box; the driver reports it.
//
// Only what is on screen counts: inactive objects, and the parts of a subtree faded out by a
// transparency group, are left out. Below a clipping rect (a scroll view's viewport, a mask) an
// element's rectangle is cut to what the clip lets through, and it is left out when nothing is.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Transform;
}

namespace engine::ui {

struct UiElement {
    enum class Kind { Interactive = 0, Text = 1 };
    Kind kind = Kind::Text;
    // The object's path below the root ("Panel/Buttons/OK").
    std::string path;
    // A button's caption, a text's plain text.
    std::string label;
    // Screen pixels, top-left origin, after any clipping.
    Rect screenRect;
    // Cut by a clipping rect above it.
    bool clipped = false;
    // Texts: the box in canvas units and the size the last drawing of it took (zero before the
    // first frame is drawn).
    Vec2 box{}, drawn{};

    // A drawn text wider or taller than its box (one canvas unit of rounding allowed).
    bool Overflows() const;
};

class UiElements {
public:
    static std::vector<UiElement> Collect(const Transform& root);
    static bool Inside(const Rect& inner, const Rect& outer, float slack = 1);
    static bool Overlap(const Rect& a, const Rect& b, float slack = 1);
};

}  // namespace engine::ui
