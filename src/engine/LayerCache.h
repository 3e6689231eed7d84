// The bookkeeping of the renderer's cached lower layer: which of a frame's draw items the layer
// holds and whether it still shows them as they are. Items are the renderer's draw list in
// order (world items, then screen canvases), each with its object's change stamp (the highest of
// the object, its parents and, for a canvas, everything below it; GameObject::MarkChanged).
//
// Per frame Decide picks one of three ways to draw:
// - Reuse: the layer holds the first `lower` items, none of them changed since it was made and
//   the view (output size, camera) is the same: copy the layer, draw only the items above it.
// - Rebuild: the first `lower` items did not change since the frame before; draw them into the
//   layer, copy it, draw the rest. What changed in the last frame (a dragged card, a sliding
//   one, a ticking clock) is taken to keep changing and stays out of the layer.
// - Direct: draw every item, keep no layer (the first item changed, or a layer made in the frame
//   before was spoiled at once, so things keep changing low in the order).
// It knows nothing of textures: the render context holds the pixels.
#pragma once

#include <cstdint>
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
        size_t lower = 0;  // items drawn from (Reuse) or into (Rebuild) the layer
    };

    // latestStamp: GameObject::LatestChangeStamp() as the frame is drawn.
    Plan Decide(const std::vector<LayerItem>& items, const LayerView& view, uint64_t latestStamp);
    // The pixels are gone (the backend could not make the layer, or dropped its textures).
    void Forget() { held_ = false; }
    bool held() const { return held_; }

private:
    std::vector<const void*> lower_;
    LayerView view_;
    uint64_t builtAt_ = 0;
    uint64_t lastFrame_ = 0;
    bool held_ = false;
    bool unused_ = false;  // made in the last frame and not yet drawn from
};

}  // namespace engine
