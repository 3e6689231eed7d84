// Grid placement of children.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Computes a column count from the rect's width, then rewrites the anchors, pivot, size and
// position of each active child that has a RectTransform. Values set on those children by hand are
// therefore lost at the next layout. Inactive children take no cell, so the later ones close up.
void GridLayout::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    float width = rect ? rect->LocalRect().width - paddingLeft - paddingRight : 0;
    float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // Adding one spacing to the width makes up for the last column having none after it: width
    // 320, cells 100 and spacing 10 give 330 / 110 = 3. At least 1 is returned, since the callers
    // divide by it.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayout::ApplyLayout() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children()) {
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* cell = child->gameObject()->GetComponent<RectTransform>()) cells.push_back(cell);
    }
    const int cols = ColumnCount();
    // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = cells.empty() ? 0 : (static_cast<int>(cells.size()) + cols - 1) / cols;
    if (fitHeight) {
        float height = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                       static_cast<float>(std::max(0, rows - 1)) * spacing.y;
        rect->SetSize({rect->size().x, height});
    }
    float left = paddingLeft;
    if (alignment == GridAlignment::UpperCenter) {
        float used = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
        float width = rect->LocalRect().width;
        // Centres the full column count, even when fewer cells exist. Width 400 without padding
        // and 320 used gives a left edge of 40.
        left = paddingLeft + (width - paddingLeft - paddingRight - used) / 2;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        RectTransform* cell = cells[i];
        cell->SetAnchors({0, 1}, {0, 1});
        cell->SetPivot({0, 1});
        cell->SetSizeDelta(cellSize);
        // Y is negative because anchors and pivot are top left and y points up.
        cell->SetAnchoredPosition({left + static_cast<float>(col) * (cellSize.x + spacing.x),
                                   -(paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y))});
    }
}

}  // namespace engine::ui
