// The shake on a position punch.
#include "ui/effects/PunchEffect.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

// The punch is started on the object's transform, and OnDestroy stops it through that same
// transform, so an endless shake ends with its object.
void PunchEffect::Start() {
    if (Contains::IsReduceAnimation()) return;
    engine::Tweens::PunchPosition(transform(), {10, 0, 0}, 1, 10, 0.2f).SetLoops(isLoop ? -1 : 1);
}

void PunchEffect::OnDestroy() {
    engine::Tweens::Kill(&transform());
}
