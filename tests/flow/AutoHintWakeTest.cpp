// The idle hint on its own: its count-downs run in its Update, where the window's idle loop
// cannot see them, so each frame it asks for the frame at which the count in progress runs out
// (the loop, which sleeps until the next deadline it knows of, wakes in time for the hint and
// for its turn-off); and the card its pointer marked, which the driver reports, is forgotten
// when that card object goes away.
#include <gtest/gtest.h>

#include "core/CardBehaviour.h"
#include "core/FrameTest.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "flow/AutoHint.h"
#include "flow/GameManager.h"

namespace {

class AutoHintWakeTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        idle = engine::GameObject::Create("AutoHint")->AddComponent<AutoHint>();
        Step();
        manager->stateGame = Enums::StateGame::Playing;
        // Quiet frames, so the loop's answer is its deadline and not the next frame's pace.
        Step(3);
    }

    GameManager* manager = nullptr;
    AutoHint* idle = nullptr;
};

TEST_F(AutoHintWakeTest, TheLoopSleepsUntilTheIdleHintIsDueAndUntilItTurnsOff) {
    ASSERT_LT(idle->timeCounting, AutoHint::kDefaultIdleSeconds);
    EXPECT_NEAR(app->SecondsUntilNextFrame(), idle->timeCounting, 1e-3);

    // Shown: the loop wakes for the pointer's turn-off.
    idle->autohint = true;
    idle->timeTurnoff = 5;
    Step(2);
    EXPECT_NEAR(app->SecondsUntilNextFrame(), idle->timeTurnoff, 1e-3);
}

TEST_F(AutoHintWakeTest, TheMarkedCardIsForgottenWhenItsObjectGoes) {
    engine::GameObject* object = CardBehaviour::BuildCardObject(nullptr);
    const CardBehaviour* card = object->GetComponent<CardBehaviour>();
    idle->ShowAutoHint({1, 2, 0}, card);
    EXPECT_EQ(idle->shownCard, card);
    EXPECT_TRUE(idle->isLatestHint);
    engine::GameObject::Destroy(object);
    Step();
    EXPECT_EQ(idle->shownCard, nullptr);
}

}  // namespace
