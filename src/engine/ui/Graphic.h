// Base of the drawn UI elements (Image, Text): a colour with alpha, a raycast-target flag, and a
// state tint set by selectables (a button greys its graphic when not interactable). A graphic
// is hit when the pointer is inside its rect, inside every clipping ancestor, and no
// transparency group above it has blocksRaycasts off. Changing anything visible asks for a
// redraw, so an idle screen is not drawn again.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

class Graphic : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Multiplies the colour; owned by Button/Toggle transitions.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint);

    // Fades and colour animations over game time (target: this graphic).
    Tween Fade(float toAlpha, float duration);
    Tween ColorTo(Color to, float duration);

    RectTransform& rectTransform();
    const RectTransform& rectTransform() const;
    Canvas* canvas() const;

    bool IsRaycastTarget() const override;
    bool HitTest(Vec2 screenPoint) const override;

    // Stamps the element changed and asks for a new frame (Component::MarkChanged). Any setter
    // that changes what is drawn calls it.
    void RequestRedraw();

protected:
    // Colour with the state tint applied (the context's alpha is applied by the context).
    Color DrawColor() const;

private:
    mutable RectTransform* rect_ = nullptr;
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
