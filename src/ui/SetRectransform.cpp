// SetRectransform: one edge of a screen panel at a time.
#include "ui/SetRectransform.h"

#include "engine/ui/RectTransform.h"

// Each setter reads the current offsets and writes them back with one number replaced; a null
// panel is ignored.
void SetRectransform::SetLeft(engine::ui::RectTransform* rt, float left) {
    if (rt) rt->SetOffsets({left, rt->offsetMin().y}, rt->offsetMax());
}

// The maximum offset counts outward from the anchor, so a right margin of 30 is stored as -30.
void SetRectransform::SetRight(engine::ui::RectTransform* rt, float right) {
    if (rt) rt->SetOffsets(rt->offsetMin(), {-right, rt->offsetMax().y});
}

void SetRectransform::SetTop(engine::ui::RectTransform* rt, float top) {
    if (rt) rt->SetOffsets(rt->offsetMin(), {rt->offsetMax().x, -top});
}

void SetRectransform::SetBottom(engine::ui::RectTransform* rt, float bottom) {
    if (rt) rt->SetOffsets({rt->offsetMin().x, bottom}, rt->offsetMax());
}
