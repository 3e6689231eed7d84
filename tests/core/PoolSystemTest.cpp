// The card pool: returning cards, clearing it, and forgetting cards whose objects are gone.
#include <gtest/gtest.h>

#include <vector>

#include "core/CardBehaviour.h"
#include "core/FrameTest.h"
#include "core/PoolSystem.h"
#include "engine/GameObject.h"

namespace {

// Starts each test with five built cards handed to a pool, and checks what the pool lists and
// counts as cards are returned, destroyed or cleared. Destroying only marks an object and a later
// frame sweeps it, so the tests look at the pool on both sides of Step. The fixture keeps its own
// card pointers to compare with the pool's order.
class PoolSystemTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        pool = engine::GameObject::Create("PoolSystem")->AddComponent<PoolSystem>();
        for (int i = 0; i < 5; ++i) {
            auto* card = CardBehaviour::BuildCardObject(nullptr)->GetComponent<CardBehaviour>();
            cards.push_back(card);
            pool->ReturnToPool(card);
        }
    }
    PoolSystem* pool = nullptr;
    std::vector<CardBehaviour*> cards;
};

TEST_F(PoolSystemTest, ReturnedCardsAreOffUnderThePoolAndMoveToTheEnd) {
    EXPECT_EQ(pool->GetAllCards(), cards);
    for (CardBehaviour* card : cards) {
        EXPECT_FALSE(card->gameObject()->activeSelf());
        EXPECT_EQ(card->transform().parent(), &pool->transform());
    }
    engine::GameObject* pile = engine::GameObject::Create("Pile");
    cards[1]->gameObject()->SetActive(true);
    cards[1]->transform().SetParent(&pile->transform());
    pool->ReturnToPool(cards[1]);
    EXPECT_EQ(pool->GetAllCards(),
              (std::vector<CardBehaviour*>{cards[0], cards[2], cards[3], cards[4], cards[1]}));
    EXPECT_FALSE(cards[1]->gameObject()->activeSelf());
    EXPECT_EQ(cards[1]->transform().parent(), &pool->transform());
}

TEST_F(PoolSystemTest, TwoDestroyedNeighboursAreBothDropped) {
    // Two adjacent cards are chosen on purpose: a removal loop that steps on after each erase
    // would skip the second.
    engine::GameObject::Destroy(cards[1]->gameObject());
    engine::GameObject::Destroy(cards[2]->gameObject());
    // Marked but not yet swept: already not counted.
    EXPECT_EQ(pool->GetNumberOfCards(), 3);
    Step();
    EXPECT_EQ(pool->GetNumberOfCards(), 3);
    EXPECT_EQ(pool->GetAllCards(), (std::vector<CardBehaviour*>{cards[0], cards[3], cards[4]}));
}

TEST_F(PoolSystemTest, ACardSweptBeforeTheCountLeavesNoDanglingEntry) {
    // A card taken out to a pile and destroyed there is swept in the same frame.
    engine::GameObject* pile = engine::GameObject::Create("Pile");
    // Under the pile, the card is destroyed along with it, while the pool still lists it.
    cards[4]->transform().SetParent(&pile->transform());
    engine::GameObject::Destroy(pile);
    Step();
    // Read before the count: the fifth slot is still there but null, and the count then leaves it
    // out.
    EXPECT_EQ(pool->GetAllCards()[4], nullptr);
    EXPECT_EQ(pool->GetNumberOfCards(), 4);
}

TEST_F(PoolSystemTest, ClearDestroysEveryCard) {
    pool->ClearCards();
    EXPECT_TRUE(pool->GetAllCards().empty());
    // Checked before Step, while the marked objects can still be read through these pointers.
    for (CardBehaviour* card : cards) EXPECT_TRUE(card->gameObject()->IsDestroyed());
    Step();
    EXPECT_EQ(pool->GetNumberOfCards(), 0);
}

}  // namespace
