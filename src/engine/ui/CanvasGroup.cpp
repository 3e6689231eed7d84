// Transparency groups: values combined up the tree, alpha applied as a render scope.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/RenderContext.h"

namespace engine::ui {

// Answers alpha, interactable and raycast queries by walking from an object up to the root at call
// time, so no combined value is stored that could go stale. Drawing takes another path: the scope
// pushes this group's own alpha alone. Setters that affect the picture return early on an
// unchanged value, so that repeated calls ask for no new frame.
void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == alpha_) return;
    alpha_ = a;
    MarkChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    MarkChanged();  // buttons below change their tint
}

Tween CanvasGroup::Fade(float toAlpha, float duration) {
    return Tweens::To(
               this, [this] { return alpha_; }, [this](float a) { SetAlpha(a); }, toAlpha, duration)
        .SetOwner(gameObject());
}

namespace {
// Disabled groups are skipped, and several groups on one object each count. A null object visits
// nothing, leaving callers their starting 1 or true.
template <class F>
void ForEachGroup(const GameObject* object, F f) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) f(*g);
        }
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1;
    // An alpha of 0.5 inside a group of 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

void CanvasGroup::BeginScope(RenderContext& context) {
    context.PushAlpha(alpha_);
}
void CanvasGroup::EndScope(RenderContext& context) {
    context.PopAlpha();
}

}  // namespace engine::ui
