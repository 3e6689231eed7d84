// The bookkeeping of the renderer's cached layer: which of a frame's draw items the layer holds
// and whether it still shows them as they are. Items are the renderer's draw list in order
// (world items, then screen canvases), each with its object's change stamp (the highest of the
// object, its parents and, for a canvas, everything below it; GameObject::MarkChanged).
//
// Per frame Decide picks one of three ways to draw:
// - Reuse: the layer holds items none of which changed since it was made, and the view (output
//   size, camera) is the same: copy the layer, draw only the other items, in order.
// - Rebuild: draw into the layer the items below the first one that changed in the frame before
//   (the lower items), and those above it that lay still and drew clear of the changing items
//   below them (a HUD over the table while a card is dragged); copy it, draw the rest. What
//   changed in the last frame (a dragged card, a sliding one, a ticking clock) is taken to keep
//   changing and stays out of the layer.
// - Direct: draw every item, keep no layer (the first item changed, or a layer made in the frame
//   before was spoiled at once, so things keep changing low in the order).
// An item held above a changing one is right only while the two do not overlap: the renderer
// reports where each item drew (Drawn) and asks DrewClear after drawing the items outside the
// layer; when one of them drew under a held item above it the frame is drawn again whole.
// It knows nothing of textures: the render context holds the pixels.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct LayerItem {
    const void* id = nullptr;  // the object
    uint64_t stamp = 0;
};

// What every item's drawing depends on beyond its own objects.
struct LayerView {
    Vec2 output;
    float imageScale = 1;
    const void* camera = nullptr;
    uint64_t cameraStamp = 0;
    float cameraSize = 0;
    Color background;
    Vec2 screen;
    bool operator==(const LayerView&) const = default;
};

class LayerCache {
public:
    enum class Mode { Direct, Reuse, Rebuild };
    struct Plan {
        Mode mode = Mode::Direct;
        size_t lower = 0;            // the first items, all held (Reuse) or to be drawn into the layer
        std::vector<size_t> lifted;  // items above those, also held, ascending
        bool Holds(size_t index) const;
    };

    // latestStamp: GameObject::LatestChangeStamp() as the frame is drawn.
    Plan Decide(const std::vector<LayerItem>& items, const LayerView& view, uint64_t latestStamp);
    // Where an item drew (screen pixels, every draw's rectangle; none when it drew nothing).
    void Drawn(const void* id, std::vector<Rect> rects);
    // After the items outside the layer were drawn: whether none of them drew over a held item
    // that lies above it in the order. False: the frame must be drawn whole (and the layer goes).
    bool DrewClear(const std::vector<LayerItem>& items, const Plan& plan) const;
    // The pixels are gone (the backend could not make the layer, or dropped its textures).
    void Forget() { held_ = false; }
    bool held() const { return held_; }

private:
    bool Overlap(const void* a, const void* b) const;
    // Items at or above `from` that lay still and drew clear of the others above `from` below them.
    std::vector<size_t> Liftable(const std::vector<LayerItem>& items, size_t from) const;

    std::vector<const void*> lower_;
    std::vector<const void*> lifted_;
    LayerView view_;
    uint64_t builtAt_ = 0;
    uint64_t lastFrame_ = 0;
    bool held_ = false;
    bool unused_ = false;  // made in the last frame and not yet drawn from
    std::unordered_map<const void*, std::vector<Rect>> drawn_;
};

}  // namespace engine
