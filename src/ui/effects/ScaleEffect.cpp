// The scale punch as the object shows.
#include "ui/effects/ScaleEffect.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

// Each showing starts a fresh punch once the transform's earlier one is completed; hiding
// completes it too, so no punch carries over.
void ScaleEffect::OnEnable() {
    engine::Tweens::Complete(&transform());
    if (Contains::IsReduceAnimation()) return;
    engine::Tweens::PunchScale(transform(), engine::Vec3::One(), 1, 10, 0.2f).SetLoops(isLoop ? -1 : 1);
}

void ScaleEffect::OnDisable() {
    engine::Tweens::Complete(&transform());
}
