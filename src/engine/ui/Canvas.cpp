// Canvas scaling, the registry of live canvases and the layout pass.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Converts between canvas units and screen pixels, keeps the list of live canvases and runs the
// layout groups below them. scaleFactor is the base of the screen conversions: it comes from the
// screen and reference sizes, or in world space from the camera and the transform. Layouts run
// from BeforeFrame for a frame and from ForceUpdateCanvases on demand. Each canvas takes a growing
// serial, which settles the draw order among equal sorting orders.
struct CanvasRegistry {
    std::vector<Canvas*> canvases;
};

std::vector<Canvas*>& Registry() {
    return EngineContext::Current().Get<CanvasRegistry>().canvases;
}
uint64_t nextSerial = 1;
}  // namespace

Canvas::Canvas() : serial_(nextSerial++) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::Awake() {
    // The size in world space is read from the RectTransform, so one is added if the object has
    // none.
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    MarkChanged();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    MarkChanged();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    MarkChanged();
}

void Canvas::SetReferenceResolution(Vec2 reference) {
    reference_ = reference;
    MarkChanged();
}

void Canvas::SetUnitsToWorld(float value) {
    unitsToWorld_ = value;
    MarkChanged();
}

Vec2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vec2 Canvas::DefaultReference(Vec2 screen) {
    return screen.x > screen.y ? Vec2(1920, 1080) : Vec2(1080, 1920);
}

Vec2 Canvas::referenceResolution() const {
    // Both sides must be positive for a set reference to count; otherwise the default follows the
    // screen's orientation, and a square screen gets the portrait one.
    if (reference_.x > 0 && reference_.y > 0) return reference_;
    return DefaultReference(ScreenSize());
}

float Canvas::ComputeScale(Vec2 screen, Vec2 reference, float match) {
    // The logarithms below need positive ratios, so an empty screen or reference gives scale 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Interpolating the logarithms keeps the result symmetric: a screen twice as wide and half as
    // tall as the reference gets scale 1 at match 0.5.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Match 0 follows the width and 1 the height. A 3840 by 1080 screen with a 1920 by 1080
    // reference has logarithms 1 and 0, giving 2 at match 0, 1 at match 1 and about 1.41 at 0.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) {
        Camera* cam = Camera::main();
        float ppu = cam ? cam->PixelsPerUnit() : 1;
        Vec3 s = transform().lossyScale();
        // Pixels per canvas unit: units to world, times the object's vertical scale, times the
        // camera's pixels per world unit. The absolute value keeps it from turning negative on a
        // mirrored object.
        return unitsToWorld_ * std::fabs(s.y) * ppu;
    }
    return ComputeScale(ScreenSize(), referenceResolution(), match_);
}

Vec2 Canvas::size() const {
    if (renderMode_ == RenderMode::WorldSpace) {
        auto* rect = gameObject()->GetComponent<RectTransform>();
        return rect ? rect->sizeDelta() : Vec2{};
    }
    float s = scaleFactor();
    Vec2 screen = ScreenSize();
    // The screen measured in canvas units: 3840 by 2160 at scale 2 is 1920 by 1080.
    return {screen.x / s, screen.y / s};
}

RectTransform& Canvas::rectTransform() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<RectTransform>();
    return *rect;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    if (renderMode_ == RenderMode::WorldSpace) {
        Camera* cam = Camera::main();
        Vec3 world = transform().TransformPoint(Vec3(p.x * unitsToWorld_, p.y * unitsToWorld_, 0));
        return cam ? cam->WorldToScreenPoint(world) : world.XY();
    }
    float s = scaleFactor();
    // Canvas y grows upwards and screen y downwards, so y is flipped: 100 at scale 2 on a screen
    // 1080 high lands at 880.
    return {p.x * s, ScreenSize().y - p.y * s};
}

// The inverse of CanvasToScreen, step for step; in world space a zero unitsToWorld_ has no inverse
// and gives a default Vec2.
Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    if (renderMode_ == RenderMode::WorldSpace) {
        Camera* cam = Camera::main();
        Vec3 world = cam ? cam->ScreenToWorldPoint(p) : Vec3(p);
        Vec3 local = transform().InverseTransformPoint(world);
        return unitsToWorld_ != 0 ? Vec2(local.x / unitsToWorld_, local.y / unitsToWorld_) : Vec2{};
    }
    float s = scaleFactor();
    return {p.x / s, (ScreenSize().y - p.y) / s};
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    // Sorts a copy, so the registry keeps its creation order.
    std::vector<Canvas*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->serial_ < b->serial_;
    });
    return out;
}

namespace {
// Works from the top down, so a parent's layout is applied before the groups inside it run. An
// inactive object ends the descent for its whole subtree, while a disabled component is passed
// over alone.
void ApplyLayouts(GameObject* object) {
    if (!object->activeSelf()) return;
    for (const auto& component : object->components()) {
        if (!component->enabled()) continue;
        if (auto* group = dynamic_cast<ILayoutGroup*>(component.get())) group->ApplyLayout();
    }
    for (Transform* child : object->transform().children()) ApplyLayouts(child->gameObject());
}
}  // namespace

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : Registry()) {
        // Nested canvases are visited through their outermost canvas.
        GameObject* object = canvas->gameObject();
        if (!object || !object->activeInHierarchy()) continue;
        Transform* parent = object->transform().parent();
        // ApplyLayouts on the outer canvas already descends into this one, so starting here as
        // well would lay it out twice.
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        ApplyLayouts(object);
    }
}

// Only the overlay mode is drawn on top of the screen; any other mode is drawn with its place in
// the world.
DrawPlacement Canvas::Placement() const {
    return renderMode_ == RenderMode::ScreenSpaceOverlay ? DrawPlacement::ScreenOverlay
                                                         : DrawPlacement::WorldSubtree;
}

void Canvas::BeforeFrame() {
    // The renderer only calls the outermost canvases: nested ones are drawn inside them.
    if (GameObject* object = gameObject()) ApplyLayouts(object);
}

}  // namespace engine::ui
