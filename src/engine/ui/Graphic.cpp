// Shared graphic state, hit testing and redraw requests.
#include "engine/ui/Graphic.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Keeps the colour, tint and rect shared by drawn elements and turns visible changes into redraw
// requests. Fades and colour tweens write through the ordinary setters, so each step that alters
// the colour also requests a frame. Pointer tests combine this element's state with the groups and
// masks found above it at call time.
void Graphic::RequestRedraw() {
    MarkChanged();
}

void Graphic::Awake() {
    // Called for its side effect: it adds a RectTransform if the object has none.
    rectTransform();
}
void Graphic::OnEnable() {
    RequestRedraw();
}
void Graphic::OnDisable() {
    RequestRedraw();
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    RequestRedraw();
}

void Graphic::SetAlpha(float a) {
    // Replaces alpha alone and leaves the equality check to SetColor; the value is not clamped
    // here.
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetStateTint(Color tint) {
    if (tint == stateTint_) return;
    stateTint_ = tint;
    RequestRedraw();
}

Tween Graphic::Fade(float toAlpha, float duration) {
    return Tweens::To(
               this, [this] { return color_.a; }, [this](float a) { SetAlpha(a); }, toAlpha, duration)
        .SetOwner(gameObject());
}

Tween Graphic::ColorTo(Color to, float duration) {
    return Tweens::To(
               this, [this] { return color_; }, [this](Color c) { SetColor(c); }, to, duration)
        .SetOwner(gameObject());
}

RectTransform& Graphic::rectTransform() {
    // Looked up once and then kept, so the RectTransform must outlive this graphic's use of it.
    if (!rect_) {
        rect_ = gameObject()->GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    }
    return *rect_;
}

const RectTransform& Graphic::rectTransform() const {
    // The const form can also add the component on first use.
    return const_cast<Graphic*>(this)->rectTransform();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

bool Graphic::IsRaycastTarget() const {
    return raycastTarget_ && isActiveAndEnabled() && CanvasGroup::BlocksRaycastsAt(gameObject());
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    if (!canvas()) return false;
    return rectTransform().ContainsScreenPoint(screenPoint) &&
           RectMask::PointVisible(gameObject(), screenPoint);
}

Color Graphic::DrawColor() const {
    // A white tint leaves the colour as it is; a tint alpha of 0.5 halves the drawn alpha.
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a};
}

}  // namespace engine::ui
