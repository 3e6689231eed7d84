// The table's start: screen settings, the first state and the 52 pooled cards in card order.
#include <gtest/gtest.h>

#include "core/CardBehaviour.h"
#include "core/CardDataTable.h"
#include "core/FrameTest.h"
#include "core/PoolSystem.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Screen.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"

namespace {

// Each test starts with the card template registered and an empty pool, then adds the GameManager
// itself so it can look at the table both before and after the manager's first frame. One Step
// carries the manager from None to Start and leaves the 52 cards in the pool. The later tests
// disturb that finished state, by destroying a card or by asking for cards from unusable
// templates, and check that the pool still ends up with exactly one full deck.
class GameManagerStartTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // InitCard returns false for a template name nobody registered, so the registration has to
        // come before a manager starts making cards.
        engine::Prefab::Register(GameManager::kCardTemplate, &CardBehaviour::BuildCardObject);
        pool = engine::GameObject::Create("PoolSystem")->AddComponent<PoolSystem>();
    }
    GameManager* AddManager() {
        return engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }

    PoolSystem* pool = nullptr;
};

TEST_F(GameManagerStartTest, StartSetsTheScreenUpAndTheStateToStart) {
    // These values all differ from the expected ones, so the checks below cannot pass on settings
    // left as they were.
    engine::Screen::multiTouchEnabled = true;
    engine::Screen::targetFrameRate = 30;
    engine::Screen::sleepTimeout = 15;
    Contains::SetIs3Card(true);

    GameManager* manager = AddManager();
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_FALSE(engine::Screen::multiTouchEnabled);
    EXPECT_EQ(engine::Screen::targetFrameRate, 60);
    EXPECT_EQ(manager->ModeDificult, Enums::DificultMode::Hard);
    EXPECT_EQ(manager->stateGame, Enums::StateGame::None);
    EXPECT_FALSE(manager->IsGameReady());

    Step();
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Start);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::kNeverSleep);
}

TEST_F(GameManagerStartTest, InitCardsMakesTheFiftyTwoCardsInCardDataOrder) {
    AddManager();
    Step();
    ASSERT_EQ(pool->GetNumberOfCards(), 52);
    CardStyle* style = CardDataTable::FindStyle(0);
    ASSERT_NE(style, nullptr);
    for (int n = 0; n < 52; ++n) {
        SCOPED_TRACE(n);
        CardBehaviour* card = pool->GetAllCards()[static_cast<size_t>(n)];
        EXPECT_EQ(card->GetDataCard(), &style->cardsData[static_cast<size_t>(n)]);
        // Cards come in groups of four with the same value: n = 10 gives value 10 / 4 + 1 = 3 and
        // type 10 % 4 + 1 = 3, and n = 51 gives 13 and 4.
        EXPECT_EQ(card->GetDataCard()->GetCardValue(), n / 4 + 1);
        EXPECT_EQ(static_cast<int>(card->GetDataCard()->GetCardType()), n % 4 + 1);
        EXPECT_FALSE(card->IsUnlocked());
        EXPECT_TRUE(card->IsCardOnBoard());
        EXPECT_FALSE(card->gameObject()->activeSelf());
        EXPECT_EQ(card->transform().parent(), &pool->transform());
    }
}

TEST_F(GameManagerStartTest, InitCardsAgainReplacesEveryCard) {
    GameManager* manager = AddManager();
    Step();
    CardBehaviour* firstAce = pool->GetAllCards().front();
    // The destroyed card has left the pool one frame later, which gives InitCards an incomplete
    // deck of 51 to replace.
    engine::GameObject::Destroy(pool->GetAllCards()[10]->gameObject());
    Step();
    ASSERT_EQ(pool->GetNumberOfCards(), 51);

    manager->InitCards();
    Step();
    EXPECT_EQ(pool->GetNumberOfCards(), 52);
    EXPECT_NE(pool->GetAllCards().front(), firstAce);
    // Index 10 is where the card was destroyed, so the right name here shows the gap was filled in
    // place and not by adding a card at the end.
    EXPECT_EQ(pool->GetAllCards()[10]->GetSpriteName(), "3_Diamonds");
}

TEST_F(GameManagerStartTest, ATemplateThatIsNotACardMakesNothing) {
    engine::Prefab::Register(
        "NotACard", [](engine::Transform* parent) { return engine::GameObject::Create("NotACard", parent); });
    GameManager* manager = AddManager();
    Step();
    CardDataProperties data(Enums::CardType::Spade, Enums::CardVariables::Five);
    // There are two ways to fail: a template that builds an object without a CardBehaviour, and a
    // name with no template. Counting the pool's children after a frame also shows that the
    // useless object was not left behind under the pool.
    EXPECT_FALSE(manager->InitCard("NotACard", &data, Enums::CardBoard::CardUse));
    EXPECT_FALSE(manager->InitCard("NoSuchTemplate", &data, Enums::CardBoard::CardUse));
    Step();
    EXPECT_EQ(pool->GetNumberOfCards(), 52);
    EXPECT_EQ(pool->transform().childCount(), 52);
}

}  // namespace
