// Draws one frame from the scene roots: clear with the main camera's background colour, then
// the world (every active object outside screen-space canvases, in hierarchy order, stable-sorted
// by its SpriteRenderer's sortingOrder; a world-space canvas sorts as one item by its own
// sortingOrder), then the screen-space canvases by sortingOrder, each in hierarchy order with
// parents before children. Layout groups run first. Objects are placed through IDrawOrder
// (engine/DrawOrder.h), which the sprite, the world label and the canvas implement.
//
// The items that lie still at the bottom of that order (the felt, the empty places, the resting
// piles, a HUD under a dialog that moves), and those above that lie still clear of what moves
// (a HUD over a dragged card), are drawn into the render context's cached layer and copied from
// it while they stay so; each frame then draws only the copy and the other items
// (engine/LayerCache.h). The picture is the same as drawing every item.
//
// ObjectsInDrawOrder gives the same order as a flat list, so pointer hit tests can walk it
// backwards and always hit what is drawn on top.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class RenderContext;

class Renderer {
public:
    static void RenderFrame(RenderContext& context, const std::vector<GameObject*>& roots);
    static std::vector<GameObject*> ObjectsInDrawOrder(const std::vector<GameObject*>& roots);

    // The cached layer, on unless turned off (a comparison of pictures, a benchmark's baseline);
    // process-wide, as hosts and their render contexts may outlive an App.
    static void SetLayerCaching(bool enabled);
    static bool layerCaching();
    // Frames drawn since the last reset, by how: whole, from the layer, remaking the layer.
    struct LayerStats {
        uint64_t direct = 0;
        uint64_t reused = 0;
        uint64_t rebuilt = 0;
        uint64_t redrawn = 0;  // drawn from the layer, then whole after all (see LayerCache)
    };
    static LayerStats Stats();
    static void ResetStats();
};

}  // namespace engine
