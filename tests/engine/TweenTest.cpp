// Tweens: easing, end values, complete and kill by target, delay, loops, punches, owner death.
#include <cmath>

#include "EngineTestSupport.h"
#include "engine/Tween.h"

namespace {
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;
namespace Tweens = engine::Tweens;

// Advances tweens frame by frame and compares the value on a chosen frame with one worked out by
// hand. A Step is 1/60 s of game time, so a 0.1 s tween takes 6 frames and a 0.2 s tween 12.
// Tweens are found again by target address: a transform, or the variable handed to To. Many
// getters, setters and callbacks capture test locals by reference, so such a tween has to be
// finished, killed or dead with its owner before those locals go out of scope.
class TweenTest : public enginetest::EngineTest {};

// Written out by hand: an ease added to the enum gets the end point checks only once it is listed
// here.
constexpr Ease kAllEases[] = {Ease::Linear,     Ease::OutQuad, Ease::InQuad,    Ease::InOutQuad,
                              Ease::InSine,     Ease::OutSine, Ease::InOutSine, Ease::OutCubic,
                              Ease::InOutCubic, Ease::OutBack, Ease::InBack,    Ease::OutElastic,
                              Ease::OutBounce};

// The unnamed namespace keeps this helper from clashing with the one of the same name in the
// transform tests.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Exact comparison matters because a tween is expected to land on its end value itself, not a
// rounding error away from it. The trace prints the ease's enum number when a check fails.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
        // Out of range input is clamped rather than extrapolated.
        EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, MidpointsHaveTheCurvesShape) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the formulas: out-quad gives 1 - 0.5² = 0.75, out-cubic 1 - 0.5³ =
    // 0.875, out-sine sin(45°) = 0.7071 and in-sine 1 - cos(45°) = 0.2929. Linear is sampled at
    // 0.25, since at 0.5 it could not be told from the in-out curves.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutCubic, 0.5f, 0.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
}

TEST_F(TweenTest, MoveReachesItsEndValueAfterItsDurationWithDefaultOutQuad) {
    GameObject* card = GameObject::Create("card");
    card->transform().SetPosition({1, 1, 0});
    bool done = false;
    Tweens::Move(card->transform(), {3, 5, 0}, 0.2f).OnComplete([&] { done = true; });
    Step(6);  // half way: out-quad is at 0.75
    ExpectNear(card->transform().position(), {1 + 2 * 0.75f, 1 + 4 * 0.75f, 0});
    EXPECT_FALSE(done);
    Step(6);
    // Frame 12 is the last one: the exact end value, the callback and the removal from the active
    // tweens are all due in that same frame.
    EXPECT_EQ(card->transform().position(), (Vec3{3, 5, 0}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tweens::IsTweening(&card->transform()));
}

// Started from an Update, a 0.2 s slide ends on the frame 0.2 s of game time later, like a wait.
TEST_F(TweenTest, TweenStartedDuringAFrameCountsFromThatFramesTime) {
    class Slider : public engine::Component {
    public:
        void Update() override {
            // The slide starts while frame 5 is being updated, so frame 5 is its time zero and 5 +
            // 12 = 17 its last frame. Counting the starting frame as progress would end it on 16.
            if (engine::Time::frameCount() == 5) {
                Tweens::Move(transform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([this] {
                    doneFrame = engine::Time::frameCount();
                });
            }
        }
        // No frame has this number, so a callback that never ran cannot pass for one that did.
        int64_t doneFrame = -1;
    };
    auto* slider = GameObject::Create("card")->AddComponent<Slider>();
    // Frame 11 is 6 of 12 frames into the slide, hence 0.5 with linear easing.
    Step(11);
    EXPECT_NEAR(slider->transform().position().x, 0.5f, 1e-4);
    Step(6);
    EXPECT_EQ(slider->doneFrame, 17);
}

TEST_F(TweenTest, EachTransformTweenEndsOnItsTarget) {
    GameObject* parent = GameObject::Create("parent");
    // The offset parent tells local from world: a LocalMove that wrote world positions would leave
    // the local x at -9 instead of 1.
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* o = GameObject::Create("o", &parent->transform());
    Tweens::LocalMove(o->transform(), {1, 2, 0}, 0.1f);
    Tweens::Scale(o->transform(), {2, 2, 1}, 0.1f);
    Tweens::Rotate(o->transform(), 90, 0.1f);
    // The tweens last 6 frames; the seventh is a spare one.
    Step(7);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(o->transform().rotation(), 90);
}

TEST_F(TweenTest, CompleteJumpsToTheEndWithOrWithoutCallbacks) {
    for (bool withCallbacks : {true, false}) {
        SCOPED_TRACE(withCallbacks);
        GameObject* card = GameObject::Create("card");
        int callbacks = 0;
        Tweens::Move(card->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
        Tweens::Scale(card->transform(), {3, 3, 3}, 1.0f).SetDelay(0.5f).OnComplete([&] { ++callbacks; });
        Step(2);
        // Two frames in, the move has barely begun and the scale is still waiting out its 30-frame
        // delay; both have to jump to their ends at once, without another Step.
        Tweens::Complete(&card->transform(), withCallbacks);
        EXPECT_EQ(card->transform().position(), (Vec3{4, 0, 0}));
        EXPECT_EQ(card->transform().localScale(), (Vec3{3, 3, 3}));  // even one still in its delay
        EXPECT_EQ(callbacks, withCallbacks ? 2 : 0);
        EXPECT_FALSE(Tweens::IsTweening(&card->transform()));
        // These frames run past the move's own end at frame 60, where a leftover tween would call
        // back a second time.
        Step(60);
        EXPECT_EQ(callbacks, withCallbacks ? 2 : 0);
    }
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndSkipsTheCallback) {
    GameObject* card = GameObject::Create("card");
    bool done = false;
    Tweens::Move(card->transform(), {6, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // 15 of 30 frames at linear speed: half of 6 is 3.
    Step(15);
    Tweens::Kill(&card->transform());
    const Vec3 stopped = card->transform().position();
    EXPECT_NEAR(stopped.x, 3, 1e-4);
    // Twice the tween's whole length, so a tween that was merely paused or still listed would move
    // the card or call back.
    Step(60);
    EXPECT_EQ(card->transform().position(), stopped);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, OnlyTheAddressedTargetIsCompletedOrKilled) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tweens::Move(a->transform(), {1, 0, 0}, 1);
    Tweens::Move(b->transform(), {1, 0, 0}, 1);
    Tweens::Kill(&a->transform());
    EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
    EXPECT_TRUE(Tweens::IsTweening(&b->transform()));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, DelayHoldsTheStartValueAndCapturesItWhenTheTweenStarts) {
    GameObject* card = GameObject::Create("card");
    Tweens::Move(card->transform(), {2, 0, 0}, 0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(10);
    card->transform().SetPosition({1, 0, 0});  // moved during the delay: the tween starts from here
    // 10 + 19 = 29 frames, one short of the 30-frame delay, so the card must still be where it was
    // put by hand.
    Step(19);
    EXPECT_EQ(card->transform().position(), (Vec3{1, 0, 0}));
    Step(4);  // 0.05 s into the tween
    // Frame 33 is 3 of 6 frames into the tween: half way from 1 to 2 is 1.5. A start captured at
    // creation would give 1.0, half way from 0 to 2.
    EXPECT_NEAR(card->transform().position().x, 1.5f, 1e-3);
}

TEST_F(TweenTest, LoopTypesEndWhereTheyShould) {
    struct Case {
        LoopType type;
        int loops;
        float expectedEnd;
    };
    // A play runs from 0 to 1. Restart begins again at 0 and ends at 1, Yoyo turns round on each
    // play, so an even count ends at 0 and an odd one at 1, and Incremental starts where the last
    // play stopped: 1, 2, 3.
    const Case cases[] = {{LoopType::Restart, 3, 1},
                          {LoopType::Yoyo, 2, 0},
                          {LoopType::Yoyo, 3, 1},
                          {LoopType::Incremental, 3, 3}};
    for (const Case& c : cases) {
        // Packs type and loop count into one number, since Yoyo appears twice.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        float value = 0;
        int completions = 0;
        Tweens::To(
            &value, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        // Play one takes 6 frames, so frame 9 is 3 frames into play two: Yoyo is on its way down
        // at 0.5, Incremental on its way from 1 to 2.
        Step(9);  // half way through the second play
        if (c.type == LoopType::Yoyo) {
            EXPECT_NEAR(value, 0.5f, 0.02f);
        } else if (c.type == LoopType::Incremental) {
            EXPECT_NEAR(value, 1.5f, 0.02f);
        }
        // Three plays need 18 frames in all. The tween has to be over before this pass ends, as it
        // writes to locals that the next pass replaces.
        Step(30);
        EXPECT_FLOAT_EQ(value, c.expectedEnd);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsKeepRunningUntilKilled) {
    float value = 0;
    Tween t = Tweens::To(
                  &value, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
                  .SetLoops(-1);
    // Ten seconds, or a hundred plays of 0.1 s.
    Step(600);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    // The handle may still be asked after the kill, and then reports an inactive tween.
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PunchesShakeAndReturnExactlyToTheStart) {
    GameObject* button = GameObject::Create("button");
    button->transform().SetLocalPosition({1, 2, 0});
    // Scale and position punches share one target and must run side by side without one replacing
    // the other.
    Tweens::PunchScale(button->transform(), {0.2f, 0.2f, 0}, 0.3f);
    Tweens::PunchPosition(button->transform(), {0, 0.5f, 0}, 0.3f);
    Step(3);
    EXPECT_NE(button->transform().localScale(), Vec3::One());
    EXPECT_NE(button->transform().localPosition(), (Vec3{1, 2, 0}));
    Step(30);
    // Compared exactly: any remainder left by a punch would add up on a button that is punched
    // again and again.
    EXPECT_EQ(button->transform().localScale(), Vec3::One());
    EXPECT_EQ(button->transform().localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(TweenTest, TweensDieWithTheirOwnerObject) {
    GameObject* card = GameObject::Create("card");
    float alpha = 1;
    bool done = false;
    Tweens::Move(card->transform(), {1, 0, 0}, 1).OnComplete([&] { done = true; });
    // The target is a plain float with no object behind it, so SetOwner is what ties this tween to
    // the card's life.
    Tweens::To(
        &alpha, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1)
        .SetOwner(card);
    GameObject::Destroy(card);
    Step(1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Two seconds, past the end of both 1 s tweens: dying with the owner must not count as
    // completing.
    Step(120);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, CallbackMayStartTheNextTweenOnTheSameTarget) {
    GameObject* card = GameObject::Create("card");
    // The callback adds a tween while the finished one is still being dealt with. The new one must
    // survive the clean-up of the old, although both have the same target.
    Tweens::Move(card->transform(), {1, 0, 0}, 0.1f).OnComplete([card] {
        Tweens::Move(card->transform(), {1, 1, 0}, 0.1f);
    });
    // The first move ends on frame 6, so on frame 7 only the second can be active.
    Step(7);
    EXPECT_TRUE(Tweens::IsTweening(&card->transform()));
    Step(10);
    EXPECT_EQ(card->transform().position(), (Vec3{1, 1, 0}));
}

}  // namespace
