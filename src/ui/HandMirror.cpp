// HandMirror: right- and left-handed placements of screen panels.
#include "ui/HandMirror.h"

#include "engine/ui/RectTransform.h"

void HandMirror::Add(engine::ui::RectTransform* rect) {
    if (!rect) return;
    placements_.push_back({rect, rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                           rect->anchoredPosition(), rect->sizeDelta()});
}

void HandMirror::Apply(bool leftHanded) {
    mirrored_ = leftHanded;
    for (const Placement& p : placements_) {
        // Heights are kept: a bar may be on its way up or down.
        const float y = p.rect->anchoredPosition().y;
        if (leftHanded) {
            p.rect->SetAnchors({1 - p.anchorMax.x, p.anchorMin.y}, {1 - p.anchorMin.x, p.anchorMax.y});
            p.rect->SetPivot({1 - p.pivot.x, p.pivot.y});
            p.rect->SetSizeDelta(p.size);
            p.rect->SetAnchoredPosition({-p.position.x, y});
        } else {
            p.rect->SetAnchors(p.anchorMin, p.anchorMax);
            p.rect->SetPivot(p.pivot);
            p.rect->SetSizeDelta(p.size);
            p.rect->SetAnchoredPosition({p.position.x, y});
        }
    }
}
