// Scroll view dragging, inertia, elastic ends and wheel scrolling.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// A drag past an end moves the content by less and less, as a rubber band does.
float RubberBand(float overshoot, float viewSize) {
    // A viewport without size has no room to stretch into, and the formula below divides by it.
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it: with a view of 400, pulling 400 past
    // the end moves the content about 142.
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize *
           (overshoot < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollView::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = content;
    // Speed gathered on the former content must not carry over to the new one.
    velocity_ = {};
}

// Adds the remaining gap between the edges to the current position, so it works for any anchors or
// pivot of the content. Callers must have checked content_ first. With a 400-high viewport and
// 1000-high content, top edges aligned at position 0, this gives min.y 0 and max.y 600.
void ScrollView::Bounds(Vec2& min, Vec2& max) const {
    auto* view = gameObject()->GetComponent<RectTransform>();
    Vec2 pos = content_->anchoredPosition();
    Rect c = content_->LocalRect(), v = view->LocalRect();
    // Vertical: top edges meet at min, bottom edges at max (the content moves up to show more).
    min.y = pos.y + (v.y + v.height) - (c.y + c.height);
    // Content shorter than the viewport would put max below min; raising it to min leaves a single
    // position, with the top edges aligned.
    max.y = std::max(min.y, pos.y + v.y - c.y);
    // Horizontal: left edges meet at max, right edges at min.
    max.x = pos.x + v.x - c.x;
    // Likewise, content narrower than the viewport stays aligned on the left.
    min.x = std::min(max.x, pos.x + (v.x + v.width) - (c.x + c.width));
}

float ScrollView::verticalNormalizedPosition() const {
    if (!content_) return 1;
    Vec2 min, max;
    Bounds(min, max);
    // With nothing to scroll it reports the top, which also avoids dividing by zero.
    if (max.y <= min.y) return 1;
    // The clamp hides overscroll, so a stretched rubber band still reads as 0 or 1.
    return std::clamp(1 - (content_->anchoredPosition().y - min.y) / (max.y - min.y), 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    if (!content_) return;
    Vec2 min, max;
    Bounds(min, max);
    Vec2 pos = content_->anchoredPosition();
    // With limits 0 and 600, a value of 0.25 gives position 450.
    pos.y = min.y + (max.y - min.y) * (1 - std::clamp(value, 0.0f, 1.0f));
    // Without this, leftover inertia would carry the content away from the requested place.
    velocity_ = {};
    SetContentPosition(pos);
}

float ScrollView::horizontalNormalizedPosition() const {
    if (!content_) return 0;
    Vec2 min, max;
    Bounds(min, max);
    if (max.x <= min.x) return 0;
    return std::clamp((max.x - content_->anchoredPosition().x) / (max.x - min.x), 0.0f, 1.0f);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    if (!content_) return;
    Vec2 min, max;
    Bounds(min, max);
    Vec2 pos = content_->anchoredPosition();
    pos.x = max.x - (max.x - min.x) * std::clamp(value, 0.0f, 1.0f);
    velocity_ = {};
    SetContentPosition(pos);
}

Vec2 ScrollView::PointerLocal(Vec2 screenPoint) const {
    return gameObject()->GetComponent<RectTransform>()->ScreenToLocal(screenPoint);
}

// A locked axis keeps its current coordinate, whatever the caller computed for it.
void ScrollView::SetContentPosition(Vec2 position) {
    Vec2 current = content_->anchoredPosition();
    if (!vertical) position.y = current.y;
    if (!horizontal) position.x = current.x;
    content_->SetAnchoredPosition(position);
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    if (!content_) return;
    dragging_ = true;
    velocity_ = {};
    // Measured from the press, so the drag threshold's distance is not lost.
    dragStartPointer_ = PointerLocal(e.pressPosition);
    dragStartContent_ = content_->anchoredPosition();
    // Gives Update a starting point, so the first speed sample covers only movement made by this
    // drag.
    lastPosition_ = dragStartContent_;
    OnDrag(e);
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!content_ || !dragging_) return;
    // Computed from the drag's start rather than from the last event, so the rubber-band damping
    // does not build up and returning the pointer returns the content.
    Vec2 target = dragStartContent_ + (PointerLocal(e.position) - dragStartPointer_);
    Vec2 min, max;
    Bounds(min, max);
    Rect v = gameObject()->GetComponent<RectTransform>()->LocalRect();
    if (target.y < min.y) target.y = min.y + RubberBand(target.y - min.y, v.height);
    if (target.y > max.y) target.y = max.y + RubberBand(target.y - max.y, v.height);
    if (target.x < min.x) target.x = min.x + RubberBand(target.x - min.x, v.width);
    if (target.x > max.x) target.x = max.x + RubberBand(target.x - max.x, v.width);
    SetContentPosition(target);
}

// The speed is kept on purpose: the next Update coasts with it, or eases back if the content is
// past an end.
void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollView::Update() {
    if (!content_) return;
    const float dt = Time::deltaTime();
    Vec2 pos = content_->anchoredPosition();
    if (dragging_) {
        if (dt > 0) {
            Vec2 frameVelocity = (pos - lastPosition_) / dt;
            // Blends in part of each frame's speed to smooth jitter: a 0.02 s frame contributes
            // 20%. The min keeps long frames from overshooting the measured speed. Holding the
            // pointer still makes the speed fade, so releasing then gives little or no fling.
            velocity_ = velocity_ + (frameVelocity - velocity_) * std::min(1.0f, dt * 10);
        }
        lastPosition_ = pos;
        return;
    }

    auto* view = gameObject()->GetComponent<RectTransform>();
    Vec2 wheel = Input::ScrollThisFrame();
    if ((wheel.x != 0 || wheel.y != 0) && view->ContainsScreenPoint(Input::PointerPosition())) {
        // Wheel away from the user shows what is above: the content moves down.
        pos = pos + Vec2(wheel.x * wheelStep, -wheel.y * wheelStep);
        velocity_ = {};
    }
    if (dt <= 0) return;

    Vec2 min, max;
    Bounds(min, max);
    Vec2 next = pos;
    // Pointers into next and velocity_ let one loop body handle both axes and write the results
    // straight back.
    float* axesPos[2] = {&next.x, &next.y};
    float* axesVel[2] = {&velocity_.x, &velocity_.y};
    const float lo[2] = {min.x, min.y}, hi[2] = {max.x, max.y};
    for (int axis = 0; axis < 2; ++axis) {
        float& p = *axesPos[axis];
        float& v = *axesVel[axis];
        // The nearest allowed position, equal to p while the content is within its limits.
        float end = p < lo[axis] ? lo[axis] : (p > hi[axis] ? hi[axis] : p);
        if (end != p) {
            // Past an end: ease back (about 95% of the way in 3 * elasticity seconds).
            v = 0;
            // The exponential makes the return independent of frame rate. With elasticity 0.1 and
            // a 0.02 s frame it keeps about 82%, so 50 units past the end become about 41. The
            // 0.01 floor prevents division by zero.
            float keep = std::exp(-dt / std::max(0.01f, elasticity));
            p = end + (p - end) * keep;
            // The decay alone would only creep towards the end, so the last half unit is closed in
            // one step.
            if (std::fabs(p - end) < 0.5f) p = end;
        } else if (v != 0) {
            // Raising the rate to dt makes two half-length frames slow the content exactly as much
            // as one full frame.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            p += v * dt;
            // Coasting stops dead at an end; only a drag or the wheel can take the content beyond
            // it.
            if (p < lo[axis] || p > hi[axis]) {
                p = std::clamp(p, lo[axis], hi[axis]);
                v = 0;
            }
        }
    }
    lastPosition_ = next;
    if (!(next == content_->anchoredPosition())) SetContentPosition(next);
}

}  // namespace engine::ui
