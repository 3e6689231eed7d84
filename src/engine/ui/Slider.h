// A horizontal slider: value between minValue and maxValue (0..1 by default), set by pressing
// or dragging anywhere on its rect; the fill rect grows from the left to the value and the
// handle rect sits at it.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerEvents.h"

namespace engine::ui {

class RectTransform;

class Slider : public Component,
               public IPointerDownHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
public:
    float value() const { return value_; }
    void SetValue(float value, bool notify = true);
    float normalizedValue() const;
    void SetRange(float minValue, float maxValue);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers = false;
    bool interactable = true;

    std::vector<std::function<void(float)>> onValueChanged;
    void AddListener(std::function<void(float)> action) { onValueChanged.push_back(std::move(action)); }

    // Children driven by the value (either may be null).
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override {}

private:
    void SetFromScreen(Vec2 screenPoint);
    void UpdateVisuals();
    float value_ = 0;
    float min_ = 0, max_ = 1;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
};

}  // namespace engine::ui
