// A canvas: the root of a tree of UI elements drawn over the world. A screen-space canvas
// covers the screen and scales its units so that a reference resolution (1080x1920 portrait,
// 1920x1080 landscape, picked by the screen's shape unless one is set) fits: with
// matchWidthOrHeight m, scale = exp(lerp(log(w / refW), log(h / refH), m)) pixels per unit.
// Canvases draw after the world, in sortingOrder (then scene order); inside a canvas elements
// draw in hierarchy order, parents first.
//
// A world-space canvas lays its elements out in a rect of the canvas object's own size
// (RectTransform sizeDelta, units) and maps one unit to unitsToWorld world units at the
// object's world position, then through the main camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/DrawOrder.h"
#include "engine/Math.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

class Canvas : public Component, public IDrawOrder {
public:
    Canvas();
    ~Canvas() override;

    void Awake() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // Zero (default): picked by the screen's shape.
    void SetReferenceResolution(Vec2 reference);
    Vec2 referenceResolution() const;
    // World-space canvases: world units per canvas unit.
    float unitsToWorld() const { return unitsToWorld_; }
    void SetUnitsToWorld(float value);

    // Pixels per canvas unit, and the canvas's size in units.
    float scaleFactor() const;
    Vec2 size() const;
    RectTransform& rectTransform();

    // Canvas units (y up) <-> screen pixels (y down).
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;

    // The screen size canvases lay out for (Screen's size in pixels).
    static Vec2 ScreenSize();

    static float ComputeScale(Vec2 screen, Vec2 reference, float match);
    static Vec2 DefaultReference(Vec2 screen);
    // Live canvases in draw order (sortingOrder, then creation).
    static std::vector<Canvas*> AllInDrawOrder();
    // Runs every layout group now (grids, scroll contents), as the renderer does before drawing.
    static void ForceUpdateCanvases();

    // IDrawOrder: the canvas takes its subtree; before a frame it lays the subtree out.
    DrawPlacement Placement() const override;
    int SortingOrder() const override { return sortingOrder_; }
    void BeforeFrame() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    float match_ = 0.5f;
    Vec2 reference_{0, 0};
    float unitsToWorld_ = 0.01f;
    uint64_t serial_ = 0;
};

}  // namespace engine::ui
