// The small scene effects on the game clock: where each has its object after some time (a table
// of cases), and that each stands still with reduced animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progress/Contains.h"
#include "ui/effects/EFRotate.h"
#include "ui/effects/EFScale.h"
#include "ui/effects/PunchEffect.h"
#include "ui/effects/PunchScaleTime.h"
#include "ui/effects/RotateObject.h"
#include "ui/effects/ScaleEffect.h"

namespace {

// Puts each effect on an object of its own, runs the clock to a chosen time and compares rotation,
// scale and x position with a Look. The whole table runs twice, first with animation and then with
// reduced animation, where the expected Look is the untouched pose. Objects are destroyed between
// cases, and at the end no tween may be left running.
struct Look {
    float rotation, scale, x;
};

// The add function attaches the effect and sets its fields while the object is inactive; the time
// in seconds counts from activation.
struct EffectCase {
    const char* name;
    std::function<void(engine::GameObject*)> add;
    double at;
    Look expected;
};

class SceneEffectsTest : public FrameTest {};

TEST_F(SceneEffectsTest, EachEffectHasItsObjectWhereItShouldBeAndNoneMovesWithReducedAnimation) {
    // EFRotate turns by 10 in one second. Repeated, it starts over from 0, so 1.5 s is half way
    // through the second turn, at 5; with isLoop the turns add up, so 2.0 s gives 20.
    const std::vector<EffectCase> cases = {
        {"EFRotate, a turn to 10 repeated, half way",
         [](auto* o) { o->template AddComponent<EFRotate>(); },
         1.5,
         {5, 1, 0}},
        {"EFRotate, added on, after two turns",
         [](auto* o) { o->template AddComponent<EFRotate>()->isLoop = true; },
         2.0,
         {20, 1, 0}},
        {"EFRotate, waiting its start",
         [](auto* o) { o->template AddComponent<EFRotate>()->timestart = 5; },
         1.0,
         {0, 1, 0}},
        {"EFScale, once, at its end",
         [](auto* o) { o->template AddComponent<EFScale>(); },
         1.05,
         {0, 1.1f, 0}},
        {"EFScale, looping, at the top",
         [](auto* o) { o->template AddComponent<EFScale>()->isLoop = true; },
         0.7,
         {0, 1.1f, 0}},
        {"EFScale, looping, back down",
         [](auto* o) { o->template AddComponent<EFScale>()->isLoop = true; },
         1.4,
         {0, 1.0f, 0}},
        {"PunchEffect ends where it began",
         [](auto* o) { o->template AddComponent<PunchEffect>(); },
         1.1,
         {0, 1, 0}},
        {"ScaleEffect ends on scale 1",
         [](auto* o) { o->template AddComponent<ScaleEffect>(); },
         1.1,
         {0, 1, 0}},
        {"PunchScaleTime ends on scale 1",
         [](auto* o) { o->template AddComponent<PunchScaleTime>()->timeScale = 0.5f; },
         1.6,
         {0, 1, 0}},
        {"RotateObject, 90 a second",
         [](auto* o) {
             // 45 times a speed of 2 makes 90 in a second, which tells the product apart from
             // either field alone.
             auto* spin = o->template AddComponent<RotateObject>();
             spin->z = 45;
             spin->speed = 2;
         },
         1.0,
         {90, 1, 0}},
    };
    for (const bool reduced : {false, true}) {
        for (const EffectCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reduced ? ", reduced" : ""));
            // The setting is stored before the object wakes, so the effect finds it when it
            // starts.
            Contains::SetIsReduceAnimation(reduced);
            engine::GameObject* object = engine::GameObject::Create("effect");
            // Kept inactive while the effect is added, so that fields such as isLoop and timestart
            // are set before it starts.
            object->SetActive(false);
            c.add(object);
            object->SetActive(true);
            Step(FramesFor(c.at));
            const Look want = reduced ? Look{0, 1, 0} : c.expected;
            EXPECT_NEAR(object->transform().localRotation(), want.rotation, 0.5f);
            EXPECT_NEAR(object->transform().localScale().x, want.scale, 0.02f);
            EXPECT_NEAR(object->transform().localPosition().x, want.x, 0.05f);
            engine::GameObject::Destroy(object);
            // Runs a frame after the destroy, so one case is cleared away before the next begins.
            Step();
        }
    }
    // Some of these effects loop without end, so a tween that outlived its object would still be
    // counted here.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
