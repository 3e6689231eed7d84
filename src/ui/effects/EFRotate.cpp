// The slow turn on a looping rotation tween.
#include "ui/effects/EFRotate.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

// Starts an endless turn on each enable and kills it on disable, so turns don't pile up; with
// isLoop, 30 degrees goes to 40, then 50, without a jump back.
void EFRotate::OnEnable() {
    if (Contains::IsReduceAnimation()) return;
    engine::Transform& t = transform();
    const float to = isLoop ? t.localRotation() + 10 : 10;
    engine::Tweens::Rotate(t, to, 1)
        .SetDelay(timestart)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, isLoop ? engine::LoopType::Incremental : engine::LoopType::Restart);
}

void EFRotate::OnDisable() {
    engine::Tweens::Kill(&transform());
}
