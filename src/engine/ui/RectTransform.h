// Rect layout of a canvas element. Each element's rectangle is placed inside its parent's
// rectangle by anchors (fractions of the parent rect), a pivot (fraction of its own rect),
// an anchored position (pivot's offset from the anchor point) and sizeDelta (how much larger
// the rect is than the distance between the anchors). Canvas units, y up, origin at the
// parent rect's lower-left corner.
//
// The anchored position IS the object's Transform local position (x, y), and the Transform's
// local scale scales the element and its children about the pivot, so transform tweens
// (LocalMove, Scale, PunchScale) animate UI exactly as they animate world objects. UI rotation
// is drawn for the element itself but does not turn its children's rectangles.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;

// p' = p * scale + offset, per axis.
struct Affine2 {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    constexpr Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    constexpr Rect Apply(Rect r) const {
        return {r.x * scale.x + offset.x, r.y * scale.y + offset.y, r.width * scale.x, r.height * scale.y};
    }
    // this after inner: p -> this(inner(p))
    constexpr Affine2 After(const Affine2& inner) const {
        return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
                {inner.offset.x * scale.x + offset.x, inner.offset.y * scale.y + offset.y}};
    }
    Vec2 Inverse(Vec2 p) const {
        return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
    }
};

class RectTransform : public Component {
public:
    // The object's RectTransform, added when it has none. Graphics, canvases and widgets add one
    // themselves, so adding another after them would leave a second, ignored rect.
    static RectTransform* Of(GameObject* object);
    void Awake() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Shorthands for the two common set-ups.
    // Fixed size at an anchor point (anchors min = max = anchor; pivot defaults to the anchor).
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Stretched over the parent with insets from each edge.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Edges relative to the anchors (lower-left and upper-right), as an editor shows them.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

    // The rect's size in its own units, and a size set whatever the anchors.
    Vec2 size() const;
    void SetSize(Vec2 size);

    // Own rect in the parent's rect space (canvas units before any scale).
    Rect LocalRect() const;
    // Maps this element's rect space (the space LocalRect is in, after its own scale) to canvas units.
    Affine2 LocalToCanvas() const;
    // Where the element is after all scales: canvas units (y up) and screen pixels (top-left, y down).
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const;
    // Screen pixels per unit of this element's rect space (canvas scale times every local scale).
    Vec2 PixelsPerUnit() const;
    // Rotation to draw with (sum of this and parents' local rotations, degrees counter-clockwise).
    float CanvasRotation() const;

    // Point conversions, for sliders and drags: screen pixels to this element's rect space.
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    Canvas* canvas() const;             // the nearest canvas above (or on) this object
    RectTransform* parentRect() const;  // the parent's RectTransform, if any

    // Element rect of the parent (its LocalRect, or the canvas's full rect at the root).
    Rect ParentRect() const;

private:
    void Changed();
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
