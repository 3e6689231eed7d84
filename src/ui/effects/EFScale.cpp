// The pulse on a yoyo scale tween.
#include "ui/effects/EFScale.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

void EFScale::OnEnable() {
    engine::Transform& t = transform();
    engine::Tweens::Kill(&t);
    if (Contains::IsReduceAnimation()) return;
    engine::Transform* target = &t;
    const bool loop = isLoop;
    // The start waits timeScale seconds on a zero-length step, then the pulse begins from scale 1.
    engine::Tweens::Scale(t, t.localScale(), 0).SetDelay(timeScale).OnComplete([target, loop] {
        target->SetLocalScale(engine::Vec3::One());
        if (loop)
            engine::Tweens::Scale(*target, {1.1f, 1.1f, 1.1f}, 0.7f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
        else
            engine::Tweens::Scale(*target, {1.1f, 1.1f, 1.1f}, 1);
    });
}

void EFScale::OnDisable() {
    engine::Tweens::Kill(&transform());
}
