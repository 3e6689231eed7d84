// UiElements: the interactive elements and texts of a subtree with their screen rectangles.
#include "engine/ui/UiElements.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {
namespace {

// Rectangles that only touch count as not intersecting: spans 0 to 10 and 10 to 20 give nothing,
// while 0 to 10 and 6 to 20 give 6 to 10.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

// Walks the tree depth first, listing a parent before its children. The clip is passed by value,
// so a viewport narrows it for its own subtree and leaves siblings alone.
void Visit(const Transform& t, const std::string& path, std::optional<Rect> clip,
           std::vector<UiElement>& out) {
    GameObject* object = t.gameObject();
    // Returning here skips the whole subtree, so checking each object's own active flag is enough
    // for everything below the root.
    if (!object->activeSelf()) return;
    if (const CanvasGroup* group = object->GetComponent<CanvasGroup>(); group && group->alpha() <= 0) return;
    RectTransform* rect = object->GetComponent<RectTransform>();
    if (rect) {
        const Rect screen = rect->ScreenRect();
        std::optional<Rect> shown = clip ? Intersect(screen, *clip) : std::optional<Rect>(screen);
        const bool clipped = clip && (!shown || !(*shown == screen));
        // Adds nothing when the clip hides the element completely, which is why the text branch
        // tests shown again before touching out.back().
        auto add = [&](UiElement::Kind kind, std::string label) {
            if (!shown) return;
            UiElement element;
            element.kind = kind;
            element.path = path;
            element.label = std::move(label);
            element.screenRect = *shown;
            element.clipped = clipped;
            out.push_back(std::move(element));
        };
        if (const Button* button = object->GetComponent<Button>())
            add(UiElement::Kind::Interactive, button->caption());
        else if (object->GetComponent<Slider>() || object->GetComponent<TextInput>())
            add(UiElement::Kind::Interactive, object->name);
        // Separate from the interactive test, so an object with both a button and a text gives two
        // entries.
        if (const Text* text = object->GetComponent<Text>();
            text && !text->text().empty() && text->alpha() > 0) {
            add(UiElement::Kind::Text, text->plainText());
            if (shown) {
                // The box is the full unclipped size, so a text cut by a scroll view is not
                // mistaken for one that overflows.
                out.back().box = rect->size();
                out.back().drawn = text->renderedSize();
            }
        }
        // Below a viewport only what it lets through is seen (and can be tapped).
        if (object->GetComponent<RectMask>() || object->GetComponent<ScrollView>()) {
            if (!shown) return;
            // The visible part already includes the outer clip, so nested viewports keep narrowing
            // it.
            clip = shown;
        }
    }
    for (const Transform* child : t.children())
        Visit(*child, path.empty() ? child->gameObject()->name : path + "/" + child->gameObject()->name, clip,
              out);
}

}  // namespace

// Interactive elements leave box and drawn at zero, and a text not yet drawn has a zero drawn
// size, so neither is reported.
bool UiElement::Overflows() const {
    return kind == Kind::Text && (drawn.x > box.x + 1 || drawn.y > box.y + 1);
}

std::vector<UiElement> UiElements::Collect(const Transform& root) {
    std::vector<UiElement> out;
    Visit(root, root.gameObject()->name, std::nullopt, out);
    return out;
}

// Slack widens the outer rectangle on each side: with 1, an inner edge 0.5 outside still passes.
bool UiElements::Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Slack is the depth that is tolerated. With 1, spans 0 to 100 and 99.5 to 150 do not overlap;
// they must intrude by more than 1 on both axes.
bool UiElements::Overlap(const Rect& a, const Rect& b, float slack) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

}  // namespace engine::ui
