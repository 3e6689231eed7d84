// Rect clipping for a subtree, for drawing and for pointer hits.
#include "engine/ui/RectMask.h"

#include "engine/GameObject.h"
#include "engine/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Clips drawing through a pushed screen rect and pointer hits through a walk up the ancestors; a
// clip is pushed even without a RectTransform, so the pop in EndScope stays matched.
void RectMask::BeginScope(RenderContext& context) {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    context.PushClip(rect ? rect->ScreenRect() : Rect{});
}

void RectMask::EndScope(RenderContext& context) {
    context.PopClip();
}

bool RectMask::PointVisible(const GameObject* object, Vec2 screenPoint) {
    if (!object) return true;
    // Starts at the parent, so an object's own mask does not affect hits on itself.
    for (const Transform* t = object->transform().parent(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        auto* rect = t->gameObject()->GetComponent<RectTransform>();
        if (rect && !rect->ContainsScreenPoint(screenPoint)) return false;
    }
    return true;
}

}  // namespace engine::ui
