// The delayed scale punch.
#include "ui/effects/PunchScaleTime.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

// Each enabling first completes what still runs on the transform, even with reduced animation, and
// disabling does so again, so punches do not pile up.
void PunchScaleTime::OnEnable() {
    engine::Tweens::Complete(&transform());
    if (Contains::IsReduceAnimation()) return;
    engine::Tweens::PunchScale(transform(), punch, duration, vibrato, elasticity)
        .SetDelay(timeScale)
        .SetLoops(isLoop ? -1 : 1);
}

void PunchScaleTime::OnDisable() {
    engine::Tweens::Complete(&transform());
}
