// The four foundations: the placement rule (any ace on any empty foundation, then the suit
// upwards, single cards only), the next slot and the queries of undo and hints.
#include <gtest/gtest.h>

#include "core/PileTable.h"

namespace {
using namespace pilecards;
using F = Enums::ResultManager;

// Exercises the foundations on the table supplied by PileTable, asking the manager directly in two
// tests and dropping a real card in the third. Found and Deal lay out the starting cards, and the
// queries then read that layout. After a drop, Settle has to run before the final resting place is
// checked.
class FoundationPileTest : public PileTable {};

// Nothing is laid out yet, so all sixteen pairs of suit and foundation meet an empty foundation. A
// two is refused there.
TEST_F(FoundationPileTest, AnyAceOpensAnyEmptyFoundationAndTheSuitClimbs) {
    for (S suit : {S::Clubs, S::Hearts, S::Diamonds, S::Spade})
        for (int f = 0; f < 4; ++f)
            EXPECT_TRUE(foundations->CanPlaceOn(Card(R::One, suit), ResultCardsManager::FoundationAt(f)));
    EXPECT_FALSE(foundations->CanPlaceOn(Card(R::Two, S::Hearts), F::holderOne));

    Found(0, {Card(R::One, S::Hearts), Card(R::Two, S::Hearts)});
    Found(1, {Card(R::One, S::Diamonds), Card(R::Two, S::Diamonds)});
    // Foundation one is at the two of hearts: the three fits, the four skips a rank, and
    // foundation two refuses the three because its suit is diamonds.
    EXPECT_TRUE(foundations->CanPlaceOn(Card(R::Three, S::Hearts), F::holderOne));
    EXPECT_FALSE(foundations->CanPlaceOn(Card(R::Three, S::Hearts), F::holderTwo));
    EXPECT_FALSE(foundations->CanPlaceOn(Card(R::Four, S::Hearts), F::holderOne));
    EXPECT_FALSE(foundations->CanPlaceOn(Card(R::Three, S::Hearts), F::None));
    EXPECT_TRUE(foundations->CardCanGoToHolder(Card(R::Three, S::Diamonds)));
    EXPECT_FALSE(foundations->CardCanGoToHolder(Card(R::One, S::Spade)));  // empty foundations do not count
    // The holder passed in is the one left out of the search. The two of diamonds lies on
    // foundation two, so asking from foundation one finds it and asking from foundation two gives
    // null.
    EXPECT_EQ(foundations->GetCardResult(F::holderOne, Card(R::Three, S::Diamonds)),
              Card(R::Two, S::Diamonds));
    EXPECT_EQ(foundations->GetCardResult(F::holderTwo, Card(R::Three, S::Diamonds)), nullptr);
}

// The five of spades alone would fit on the four of spades; the four of hearts lying on it is what
// makes the drop illegal.
TEST_F(FoundationPileTest, AFiveCarryingItsFourIsRefusedEverywhere) {
    Found(2, {Card(R::One, S::Spade), Card(R::Two, S::Spade), Card(R::Three, S::Spade),
              Card(R::Four, S::Spade)});
    CardBehaviour* five = Card(R::Five, S::Spade);
    CardBehaviour* four = Card(R::Four, S::Hearts);
    Deal(0, {five, four});
    const engine::Vec3 slot = foundations->GetLastPositionInHolder(F::holderThree);
    DragTo(five, slot);
    // Read before Settle, so the five must not join the foundation even for the time of the slide
    // back.
    EXPECT_EQ(Foundation(2).size(), 4u);
    Settle();
    EXPECT_EQ(Pile(0), (std::vector<CardBehaviour*>{five, four}));
    EXPECT_EQ(moves, 0);
}

TEST_F(FoundationPileTest, NextSlotStacksAndMoveTargetFindsTheFirstEmptyFoundation) {
    Found(0, {Card(R::One, S::Clubs)});
    Found(1, {Card(R::One, S::Hearts)});
    EXPECT_EQ(foundations->GetLastPositionInHolder(F::holderOne), engine::Vec3(PileX(0), kTopRowY, 0));
    // Foundation one would accept this two, yet the answer is foundation three: the call looks for
    // the first empty foundation, not for a legal one.
    EXPECT_EQ(foundations->GetMoveAHolder(Card(R::Two, S::Clubs)), engine::Vec3(PileX(2), kTopRowY, 0));
    EXPECT_EQ(foundations->GetLastPositionInHolder(F::None), engine::Vec3::Zero());
    // ReturnEnumHolder tells where a card lies now. The two is on no foundation, so it gives None,
    // whose value is pinned to 4.
    EXPECT_EQ(foundations->ReturnEnumHolder(Card(R::Two, S::Clubs)), F::None);
    EXPECT_EQ(static_cast<int>(foundations->ReturnEnumHolder(Card(R::Two, S::Clubs))), 4);
    EXPECT_EQ(foundations->ReturnEnumHolder(Card(R::One, S::Hearts)), F::holderTwo);
    foundations->ResetResultCard();
    EXPECT_EQ(foundations->GetTotalCards(), 0);
}

}  // namespace
