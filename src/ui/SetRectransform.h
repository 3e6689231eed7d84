// Edge setters for a screen panel: each moves one edge of the panel's rect (its offset from the
// anchors) and keeps the other coordinate. Left and bottom go into the minimum offset; right
// and top, negated, into the maximum offset, so SetTop(rt, 40) leaves 40 units above the panel.
#pragma once

namespace engine::ui {
class RectTransform;
}

class SetRectransform {
public:
    static void SetLeft(engine::ui::RectTransform* rt, float left);
    static void SetRight(engine::ui::RectTransform* rt, float right);
    static void SetTop(engine::ui::RectTransform* rt, float top);
    static void SetBottom(engine::ui::RectTransform* rt, float bottom);
};
