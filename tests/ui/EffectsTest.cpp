// The table's effects on the game clock: the sparkle pools (one per suit, half a second each),
// the touch ripple under its setting, and the win animation handing over to the win flow once,
// in full or as a short fade with reduced animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progress/Contains.h"
#include "ui/effects/EffectManager.h"
#include "ui/effects/WinAnimationControl.h"

namespace {

// Counts direct children by their own active flag; anything nested deeper is not counted.
int ShowingChildren(const engine::GameObject* parent) {
    int on = 0;
    for (const engine::Transform* child : parent->transform().children())
        if (child->gameObject()->activeSelf()) ++on;
    return on;
}

class EffectsTest : public FrameTest {
protected:
    // No scene is loaded here. Both components are built directly once the base fixture is ready,
    // and one frame runs before a test uses them. The fixture keeps plain pointers and deletes
    // neither object.
    void SetUp() override {
        FrameTest::SetUp();
        effects = EffectManager::Build();
        win = WinAnimationControl::Build();
        Step();
    }
    EffectManager* effects = nullptr;
    WinAnimationControl* win = nullptr;
};

TEST_F(EffectsTest, ASuitsPoolShowsFourSparklesAtOnceAndEachGoesOutAfterHalfASecond) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        Contains::SetIsReduceAnimation(reduced);
        engine::GameObject* hearts = effects->SuitParent(Enums::EffectType::Heart);
        // Five requests 0.05 s apart take 0.25 s, less than a sparkle's half second, so none has
        // gone out when they are counted. The fifth asks for x = 4; the first child still standing
        // at x = 0 shows that it was not moved to serve that request.
        for (int i = 0; i < 5; ++i) {
            TableEvents::Raise(&TableEvents::effectRequested, Enums::EffectType::Heart,
                               engine::Vec3{1.0f * i, 2, 0});
            Step(FramesFor(0.05));
        }
        EXPECT_EQ(ShowingChildren(hearts), 4);
        EXPECT_EQ(ShowingChildren(effects->SuitParent(Enums::EffectType::Spade)), 0);
        // The first sparkle sits where the first card landed.
        EXPECT_EQ(hearts->transform().GetChild(0)->position().x, 0.0f);
        // The fourth request came 0.1 s before the loop ended, so another 0.5 s outlasts it too.
        // The second pass needs this, as it counts the same pool again.
        Step(FramesFor(0.5));
        EXPECT_EQ(ShowingChildren(hearts), 0);
        // Nothing left moving, so the window goes back to sleep.
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    }
}

TEST_F(EffectsTest, OnlySuitEffectsShowASparkle) {
    effects->ShowEffect({}, Enums::EffectType::None);
    // A number cast to the enum must be ignored just as None is, leaving all four suit pools dark.
    effects->ShowEffect({}, static_cast<Enums::EffectType>(9));
    for (auto type : {Enums::EffectType::Spade, Enums::EffectType::Clubs, Enums::EffectType::Diamon,
                      Enums::EffectType::Heart})
        EXPECT_EQ(ShowingChildren(effects->SuitParent(type)), 0);
}

TEST_F(EffectsTest, TheRippleFollowsTheTouchSettingAndGoesOut) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "touch effect on" : "touch effect off");
        Contains::SetIsTouchEffect(on);
        effects->ShowTouchScreen({3, 4, 0});
        // Read without stepping a frame, so the ripple has to switch on inside the call itself.
        EXPECT_EQ(effects->touchScreen->activeSelf(), on);
        if (on) {
            EXPECT_EQ(effects->touchScreen->transform().position().x, 3.0f);
        }
        // The extra 0.05 s steps past the ripple's end. With the setting off, the same wait shows
        // that nothing lights up late.
        Step(FramesFor(EffectManager::kRippleSeconds + 0.05));
        EXPECT_FALSE(effects->touchScreen->activeSelf());
    }
}

// The callback must not have run at lastSilentSecond and must have run by doneBy. Any animation
// listed in names is accepted, so the full case passes with either the fountain or the wheel.
struct WinCase {
    bool reduced;
    double lastSilentSecond, doneBy;
    std::vector<std::string> names;
};

TEST_F(EffectsTest, TheWinAnimationPlaysItsTimeThenHandsOverOnce) {
    const std::vector<WinCase> cases = {
        {false, 3.1, 3.3, {WinAnimationControl::kFountain, WinAnimationControl::kWheel}},
        {true, 0.4, 0.6, {WinAnimationControl::kFade}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.reduced ? "reduced" : "full");
        Contains::SetIsReduceAnimation(c.reduced);
        int done = 0;
        TableEvents::Raise(&TableEvents::winAnimationRequested, std::function<void()>([&done] { ++done; }));
        ASSERT_TRUE(win->IsPlaying());
        const std::string playing = win->CurrentAnimation();
        EXPECT_NE(std::find(c.names.begin(), c.names.end(), playing), c.names.end()) << playing;
        Step(FramesFor(c.lastSilentSecond));
        EXPECT_EQ(done, 0);
        // Only the difference is stepped: 3.3 - 3.1 = 0.2 s for the full animation, which brings
        // the total to doneBy.
        Step(FramesFor(c.doneBy - c.lastSilentSecond));
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(win->IsPlaying());
        EXPECT_EQ(win->cache, nullptr);
        Step();
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0) << "the copies' tweens went with them";
        // Four more seconds exceed the full 3.3 s, so a second hand-over by a leftover timer would
        // show here.
        Step(FramesFor(4));
        EXPECT_EQ(done, 1);
    }
}

TEST_F(EffectsTest, LeavingTheWinAnimationEarlyEndsItOnceAndItsTimeDoesNothingMore) {
    Contains::SetIsReduceAnimation(false);
    int done = 0;
    win->ShowWinAnim([&done] { ++done; });
    Step(FramesFor(1));
    // One second in, the animation is still running. The callback must run within this call, since
    // done is read before another frame.
    win->ShowWinPopUp();
    EXPECT_EQ(done, 1);
    // Ending it again must not call back. The following 4 s then pass the moment at which the
    // animation would have ended by itself.
    win->Finish();
    Step(FramesFor(4));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(win->IsPlaying());
}

}  // namespace
