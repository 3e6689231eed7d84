// Slider value, pointer mapping and the fill/handle placement.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Keeps a number and mirrors it in the placement of two optional child rects. Presses and drags go
// through SetFromScreen, which turns the pointer position into a value for SetValue, where value_
// is stored, the visuals updated and the listeners called. The fill and handle are placed by
// anchors, so they follow a resized parent without another update.
void Slider::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    // A maximum below the minimum is raised to it, because std::clamp requires ordered limits.
    max_ = std::max(minValue, maxValue);
    SetValue(value_, false);
}

void Slider::SetValue(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    MarkChanged();
    if (!notify) return;
    // Iterates over a copy, so a listener may add or remove listeners while being called.
    std::vector<std::function<void(float)>> listeners = onValueChanged;
    for (auto& listener : listeners) {
        if (listener) listener(value_);
    }
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fill_) {
        // With zero offsets the fill spans exactly its anchors: at t = 0.25 in a 200-wide parent
        // it is 50 wide.
        fill_->SetAnchors({0, 0}, {t, 1});
        fill_->SetOffsets({0, 0}, {0, 0});
    }
    if (handle_) {
        Vec2 size = handle_->sizeDelta();
        handle_->SetAnchors({t, 0}, {t, 1});
        handle_->SetPivot({0.5f, 0.5f});
        // Keeps the handle's width, while the zero height delta makes it as tall as its parent.
        handle_->SetSizeDelta({size.x, 0});
        handle_->SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromScreen(Vec2 screenPoint) {
    if (!interactable || !CanvasGroup::InteractableAt(gameObject())) return;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    Rect r = rect->LocalRect();
    if (r.width <= 0) return;
    // Dragging beyond either edge holds the end value. For a range of 10 to 20, a point a quarter
    // of the way along gives 12.5.
    float t = std::clamp((rect->ScreenToLocal(screenPoint).x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    SetFromScreen(e.position);
}
void Slider::OnBeginDrag(const PointerEventData& e) {
    SetFromScreen(e.position);
}
void Slider::OnDrag(const PointerEventData& e) {
    SetFromScreen(e.position);
}

}  // namespace engine::ui
