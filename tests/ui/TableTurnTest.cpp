// Turning the screen while cards move, on the real table scene: in the very frame of the layout
// switch every card is shown under the new layout's places, the cards at rest lie on their new
// slots, the cards on their way fly on to their new slots, and the stock neither hides nor
// slides into place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/FrameTest.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"
#include "ui/GamePlayScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

bool Sliding(const CardBehaviour* card) {
    return engine::Tweens::IsTweening(&card->transform());
}

class TableTurnTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        GamePlayScene::Register();
        engine::SceneManager::LoadScene(Contains::GamePlayScene);
        Step(2);
        ASSERT_NE(PlayingCardsManager::Instance(), nullptr);
    }
    void TearDown() override {
        FrameTest::TearDown();
        engine::Screen::Reset();
    }

    PlayingCardsManager& Tableau() { return *PlayingCardsManager::Instance(); }
    HidenCardsManager& Stock() { return *HidenCardsManager::Instance(); }

    int TableauCount() {
        int n = 0;
        for (int p = 0; p < PlayingCardsManager::kPiles; ++p)
            n += static_cast<int>(Tableau().GetCardHolder(PlayingCardsManager::PileAt(p)).size());
        return n;
    }
    bool AnySliding() {
        for (CardBehaviour* card : PoolSystem::Instance()->GetAllCards())
            if (Sliding(card)) return true;
        return false;
    }
    void Turn() {
        app->PushEvent(engine::InputEvent::ResizeEvent(1920, 1080));
        Step();
    }
    void Finger(engine::InputEventType type, Vec2 at) {
        app->PushEvent(engine::InputEvent::Pointer(type, at));
        Step();
    }

    // Every card is drawn (none left under the old layout's hidden places); each tableau card at
    // rest lies on its slot, and every tableau slot is in its pile's column of the new layout.
    void ExpectTableShownInItsNewPlaces() {
        for (CardBehaviour* card : PoolSystem::Instance()->GetAllCards())
            EXPECT_TRUE(card->gameObject()->activeInHierarchy()) << card->GetSpriteName() << " is hidden";
        for (int p = 0; p < PlayingCardsManager::kPiles; ++p) {
            engine::Transform* anchor = Tableau().GetParrentOfCards(PlayingCardsManager::PileAt(p));
            ASSERT_TRUE(anchor->gameObject()->activeInHierarchy());
            for (CardBehaviour* card : Tableau().GetCardHolder(PlayingCardsManager::PileAt(p))) {
                EXPECT_NEAR(card->targetPositionCards.x, anchor->position().x, 1e-3f)
                    << card->GetSpriteName();
                if (Sliding(card)) continue;
                EXPECT_NEAR(card->transform().position().x, card->targetPositionCards.x, 1e-3f)
                    << card->GetSpriteName();
                EXPECT_NEAR(card->transform().position().y, card->targetPositionCards.y, 1e-3f)
                    << card->GetSpriteName();
            }
        }
    }
    // The stock's cards lie on the stock's new place, shown, and do not slide.
    void ExpectStockInPlace() {
        const Vec3 place = Stock().TransformCardsHidden->position();
        for (CardBehaviour* card : Stock().cardsUsingLock) {
            EXPECT_TRUE(card->gameObject()->activeInHierarchy()) << card->GetSpriteName();
            EXPECT_FALSE(Sliding(card)) << card->GetSpriteName() << " slides";
            EXPECT_NEAR(card->transform().position().x, place.x, 1e-3f) << card->GetSpriteName();
            EXPECT_NEAR(card->transform().position().y, place.y, 1e-3f) << card->GetSpriteName();
        }
    }
};

TEST_F(TableTurnTest, TurningDuringTheDealShowsEveryCardInItsNewPlaceAtOnce) {
    for (int i = 0; i < 120 && TableauCount() < 12; ++i) Step();
    ASSERT_GE(TableauCount(), 12);
    ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Waiting);
    std::vector<CardBehaviour*> flying;
    for (int p = 0; p < PlayingCardsManager::kPiles; ++p)
        for (CardBehaviour* card : Tableau().GetCardHolder(PlayingCardsManager::PileAt(p)))
            if (Sliding(card)) flying.push_back(card);
    ASSERT_FALSE(flying.empty());

    Turn();
    ExpectTableShownInItsNewPlaces();
    ExpectStockInPlace();
    for (CardBehaviour* card : flying)
        EXPECT_TRUE(Sliding(card)) << card->GetSpriteName() << " stopped flying";

    // The deal goes on into the new layout.
    for (int i = 0; i < 300 && (!GameManager::Instance()->IsGameReady() || AnySliding()); ++i) Step();
    EXPECT_EQ(TableauCount(), 28);
    ExpectTableShownInItsNewPlaces();
}

TEST_F(TableTurnTest, TurningMidDragLetsTheCardFlyHomeAndTheStockStaysPut) {
    for (int i = 0; i < 300 && (!GameManager::Instance()->IsGameReady() || AnySliding()); ++i) Step();
    ASSERT_TRUE(GameManager::Instance()->IsGameReady());
    CardBehaviour* held = Tableau().GetLastCard(Enums::CardPlayingEnums::holderSeven);
    const Vec2 press =
        engine::Camera::main()->WorldToScreenPoint(held->transform().position() + Vec3{0, 0.6f, 0});
    Finger(engine::InputEventType::PointerDown, press);
    Finger(engine::InputEventType::PointerMove, press + Vec2{0, 40});
    Finger(engine::InputEventType::PointerMove, press + Vec2{-300, 600});
    ASSERT_TRUE(held->IsLifted());

    Turn();
    EXPECT_FALSE(held->IsLifted());
    EXPECT_TRUE(Sliding(held)) << "the card let go jumped home";
    ExpectTableShownInItsNewPlaces();
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame) + " after the turn");
        ExpectStockInPlace();
        Step();
    }
    for (int i = 0; i < 60 && AnySliding(); ++i) Step();
    ExpectTableShownInItsNewPlaces();
    EXPECT_EQ(Tableau().GetLastCard(Enums::CardPlayingEnums::holderSeven), held);
}

}  // namespace
