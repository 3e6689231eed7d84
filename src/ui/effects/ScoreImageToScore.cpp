// The digits' pop and climb on the engine's tweens; the level bar owns their layout and life.
#include "ui/effects/ScoreImageToScore.h"

#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/Contains.h"

void ScoreImageToScore::Rise(engine::GameObject* rootImage) {
    if (!rootImage) return;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Exp_Number);
    engine::Transform& t = rootImage->transform();
    // A second award while the first still moves starts from the rest place, not from mid-air.
    engine::Tweens::Complete(&t);
    if (Contains::IsReduceAnimation()) {
        auto* group = rootImage->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = rootImage->AddComponent<engine::ui::CanvasGroup>();
        group->SetAlpha(0);
        engine::Tweens::To(
            group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1,
            kFadeSeconds)
            .SetOwner(rootImage);
        return;
    }
    const engine::Vec3 rest = t.localPosition();
    t.SetLocalScale(engine::Vec3::One());
    engine::Tweens::PunchScale(t, engine::Vec3::One(), kPunchSeconds, 1, 1);
    // Up and back down to the place the bar laid them out in.
    engine::Tweens::LocalMove(t, {rest.x, rest.y + kRise, rest.z}, kPunchSeconds / 2)
        .SetLoops(2, engine::LoopType::Yoyo);
}
