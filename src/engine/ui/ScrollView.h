// A vertical (optionally horizontal) scroll view. Its own rect is the viewport, which clips
// (a RectMask is added); the content rect, a child, is moved by dragging, flung with inertia
// that decays on game time, pulled back elastically when dragged past an end, and scrolled by
// the mouse wheel over the viewport. Taps that do not move far still reach buttons inside.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

namespace engine::ui {

class RectTransform;

class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void Awake() override;
    void Update() override;

    RectTransform* content() const { return content_; }
    void SetContent(RectTransform* content);
    bool vertical = true;
    bool horizontal = false;
    // Fraction of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    // Seconds (roughly) to spring back after an overscroll.
    float elasticity = 0.1f;
    // Canvas units per wheel step.
    float wheelStep = 120;

    // 1 shows the top of the content, 0 the bottom (horizontal: 0 left, 1 right).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    // The content positions (anchored) at which it lines up with the viewport's ends.
    void Bounds(Vec2& min, Vec2& max) const;
    Vec2 PointerLocal(Vec2 screenPoint) const;
    void SetContentPosition(Vec2 position);

    RectTransform* content_ = nullptr;
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    Vec2 velocity_;
    Vec2 lastPosition_;
};

}  // namespace engine::ui
