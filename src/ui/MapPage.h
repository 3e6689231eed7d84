// One page of the level map: a grid of level slots (24 on a full page), four to a row in
// portrait and six in landscape.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Transform;
namespace ui {
class GridLayout;
}  // namespace ui
}  // namespace engine

class SlotMapItem;

class MapPage : public engine::Component {
public:
    engine::ui::GridLayout* grid = nullptr;
    engine::Transform* parentLevel = nullptr;
    std::vector<SlotMapItem*> items;

    // An empty page under the paging view's content.
    static MapPage* Create(engine::Transform* content);

    // Adds the slots of levels first..last, each set up by the highest unlocked level now.
    void AddSlots(int first, int last);
    // Sets every slot up again (after a win moved the highest unlocked level on).
    void Refresh();
    // The grid for the screen's shape: its columns, cell size and spacing.
    void Arrange(int columns, float cell, float spacing);
};
