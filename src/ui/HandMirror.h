// Mirrors screen panels for a left-handed player: each panel added keeps its right-handed
// placement, and Apply(true) puts it at the mirror image of that placement (anchors, pivot and
// position flipped left to right), Apply(false) back where it was made. Only placements move;
// what a panel draws (its texts, its icons) is not flipped.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine::ui {
class RectTransform;
}

class HandMirror {
public:
    void Add(engine::ui::RectTransform* rect);
    void Apply(bool leftHanded);
    bool mirrored() const { return mirrored_; }

private:
    struct Placement {
        engine::ui::RectTransform* rect = nullptr;
        engine::Vec2 anchorMin, anchorMax, pivot, position, size;
    };
    std::vector<Placement> placements_;
    bool mirrored_ = false;
};
