// Places its active children in a grid of fixed cells, left to right and top to bottom, with
// spacing and padding; columns fixed, or as many as fit the width (0). With fitHeight the
// element's own height grows to its rows (a scroll view's content).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridAlignment { UpperLeft = 0, UpperCenter = 1 };

class GridLayout : public Component, public ILayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    GridAlignment alignment = GridAlignment::UpperLeft;
    bool fitHeight = false;

    void Awake() override;
    void ApplyLayout() override;
    // Columns the layout uses for the current width.
    int ColumnCount() const;
};

}  // namespace engine::ui
