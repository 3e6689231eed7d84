// Rect layout math. Each element's rect lives in its parent's rect space; the map to canvas
// units composes every ancestor's scale about its pivot.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
// Nothing is cached here: the setters store anchors, pivot and size delta, and each query works
// the rect out again from them. LocalRect takes the parent's rect from ParentRect, which calls
// LocalRect one level up, so the walk climbs until it meets a canvas or runs out of parents.
// LocalToCanvas climbs the same chain for scale, and the canvas and screen queries combine the
// two. The position is kept in the object's Transform, so moving the Transform moves the rect as
// well.
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

void RectTransform::Changed() {
    MarkChanged();
}

// Returns the first RectTransform on the object or adds one, so repeated calls do not stack up
// duplicates. A null object gives null.
RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rect = object->GetComponent<RectTransform>()) return rect;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // GetComponent returns one fixed choice, so getting anything but this means another
    // RectTransform is already the one layout reads.
    if (gameObject()->GetComponent<RectTransform>() != this) {
        Log::Error("'" + gameObject()->name +
                   "' has two RectTransforms; layout uses the first (use RectTransform::Of to get it)");
    }
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().XY();
}

// Setters change nothing (and ask for no frame) when the value is already there, so layout
// groups can re-apply their layout every frame without keeping the screen awake.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Local z is carried over, because only x and y belong to the layout.
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({v.x, v.y, p.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed();
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    Place(anchor, anchor, position, size);
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

// Stretch(10, 20, 30, 40) sets offsets (10, 20) and (-30, -40). With a centred pivot that becomes
// size delta (-40, -60) and position (-10, -10).
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({left, bottom}, {-right, -top});
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2(sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2(sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y));
}

// The position is derived from the current pivot, so set the pivot first; a later SetPivot would
// shift the edges.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    Vec2 size = max - min;
    SetSizeDelta(size);
    SetAnchoredPosition({min.x + size.x * pivot_.x, min.y + size.y * pivot_.y});
}

Vec2 RectTransform::size() const {
    Rect r = LocalRect();
    return {r.width, r.height};
}

void RectTransform::SetSize(Vec2 size) {
    Rect parent = ParentRect();
    // Subtracts what the anchors already span. To be 300 wide in an 800-wide parent with anchors 0
    // to 1, the size delta becomes -500; with equal anchors it is simply 300.
    SetSizeDelta({size.x - parent.width * (anchorMax_.x - anchorMin_.x),
                  size.y - parent.height * (anchorMax_.y - anchorMin_.y)});
}

// Ancestors without a RectTransform are passed over, so a plain grouping object between two
// elements affects neither the rect nor the scale computed here.
RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject()->GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* parent = parentRect()) return parent->LocalRect();
    return {};
}

Rect RectTransform::LocalRect() const {
    // A canvas ends the recursion: its size comes from the Canvas, not from anchors. An overlay
    // canvas starts at (0, 0), while other modes put the pivot at the origin.
    if (auto* own = gameObject()->GetComponent<Canvas>()) {
        Vec2 s = own->size();
        if (own->renderMode() == RenderMode::ScreenSpaceOverlay) return {0, 0, s.x, s.y};
        return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
    }
    Rect parent = ParentRect();
    Vec2 pmin{parent.x, parent.y}, psize{parent.width, parent.height};
    Vec2 amin{pmin.x + psize.x * anchorMin_.x, pmin.y + psize.y * anchorMin_.y};
    Vec2 amax{pmin.x + psize.x * anchorMax_.x, pmin.y + psize.y * anchorMax_.y};
    Vec2 size{amax.x - amin.x + sizeDelta_.x, amax.y - amin.y + sizeDelta_.y};
    // The pivot picks a point between the anchors, and the position is added to it. In a parent
    // {0, 0, 800, 600} with default anchors, pivot and size and position (0, 0), the pivot point
    // is (400, 300) and the rect {350, 250, 100, 100}.
    Vec2 pivotPoint = Lerp(amin, amax, pivot_) + anchoredPosition();
    return {pivotPoint.x - size.x * pivot_.x, pivotPoint.y - size.y * pivot_.y, size.x, size.y};
}

Affine2 RectTransform::LocalToCanvas() const {
    // A canvas's own transform places the canvas itself (world-space) or nothing (screen-space).
    if (gameObject()->GetComponent<Canvas>()) return Affine2{};
    Rect r = LocalRect();
    Vec2 pivotPoint{r.x + r.width * pivot_.x, r.y + r.height * pivot_.y};
    Vec3 s = transform().localScale();
    // Scale about the pivot: p -> pivot + (p - pivot) * s
    Affine2 own{{s.x, s.y}, {pivotPoint.x * (1 - s.x), pivotPoint.y * (1 - s.y)}};
    // The element's own scale applies first, then the parent's, because its rect is expressed in
    // the parent's rect space.
    if (RectTransform* parent = parentRect()) return parent->LocalToCanvas().After(own);
    return own;
}

Rect RectTransform::CanvasRect() const {
    Rect r = LocalToCanvas().Apply(LocalRect());
    // Negative scales mirror the rect; keep it well-formed.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = canvas();
    Rect r = CanvasRect();
    if (!c) return {r.x, r.y, r.width, r.height};
    // Canvas y points up and screen y down, so the upper edge is r.y + r.height. The min and fabs
    // below keep the result well-formed whichever way the corners land.
    Vec2 a = c->CanvasToScreen({r.x, r.y + r.height});  // top-left
    Vec2 b = c->CanvasToScreen({r.x + r.width, r.y});   // bottom-right
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 RectTransform::ScreenCenter() const {
    return ScreenRect().Center();
}

Vec2 RectTransform::PixelsPerUnit() const {
    Canvas* c = canvas();
    Affine2 m = LocalToCanvas();
    float base = c ? c->scaleFactor() : 1;
    // Mirrored elements have a negative scale, but the density must stay positive.
    return {std::fabs(m.scale.x) * base, std::fabs(m.scale.y) * base};
}

float RectTransform::CanvasRotation() const {
    float sum = 0;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        sum += t->localRotation();
        // The canvas's own rotation is added before the loop stops; anything above the canvas is
        // left out.
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return sum;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    Canvas* c = canvas();
    Vec2 canvasPoint = c ? c->ScreenToCanvas(screenPoint) : screenPoint;
    // Inverse yields 0 on an axis whose scale is 0, so a fully collapsed element causes no
    // division by zero. Rotation plays no part in the mapping.
    return LocalToCanvas().Inverse(canvasPoint);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return LocalRect().Contains(ScreenToLocal(screenPoint));
}

}  // namespace engine::ui
