// The seven tableau piles: the placement rule, the pile queries, the spacing by screen shape and
// the turn-up of an exposed card joining its move's undo step.
#include <gtest/gtest.h>

#include "core/PileTable.h"

namespace {
using namespace pilecards;
using Pile = Enums::CardPlayingEnums;

// Drives the tableau by dealing chosen cards into it and reading back the pile queries, card
// positions and undo records. Deal takes a pile index, the cards from bottom to top and the number
// of bottom cards that lie face down; index 0 is holderOne, so index 2 is holderThree. Placement
// is a parameterised table of cases, while the other tests each build their own layout. Tap plays
// a card as a move, and Settle follows it before the final record count and score are read.
class TableauPileTest : public PileTable {};

// One row of the placement table: the card offered, the pile's top card if it has one, and the
// expected answer. When hasTop is false nothing is dealt, so topRank, topSuit and topFaceUp are
// ignored. The name becomes part of the generated test's name, so it must be unique and made of
// letters, digits or underscores.
struct PlacementCase {
    const char* name;
    R rank;
    S suit;
    bool hasTop;
    R topRank;
    S topSuit;
    bool topFaceUp;
    bool accepted;
};

// WithParamInterface is added beside the fixture because TestWithParam would bring in a second
// ::testing::Test base.
class TableauPlacementTest : public PileTable, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TableauPlacementTest, FollowsColourAndRank) {
    const PlacementCase c = GetParam();
    // A face-down top is dealt by counting the pile's single card as locked, so the pile holds a
    // card but shows none.
    if (c.hasTop) Deal(2, {Card(c.topRank, c.topSuit)}, c.topFaceUp ? 0 : 1);
    EXPECT_EQ(tableau->CanPlaceOn(Card(c.rank, c.suit), Pile::holderThree), c.accepted);
}

// Each refusal isolates one reason. Nine on Ten of clubs has the right rank but the same colour,
// Nine on Jack of hearts has the right colour but skips a rank, and One on King has opposite
// colours, so only the rank can refuse it. RunOnFaceDownTop would be a legal black One on a red
// Two if the Two were face up.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableauPlacementTest,
    ::testing::Values(
        PlacementCase{"KingOnEmpty", R::King, S::Hearts, false, R::One, S::None, true, true},
        PlacementCase{"QueenOnEmpty", R::Queen, S::Spade, false, R::One, S::None, true, false},
        PlacementCase{"NineSpadeOnTenHearts", R::Nine, S::Spade, true, R::Ten, S::Hearts, true, true},
        PlacementCase{"NineSpadeOnTenClubs", R::Nine, S::Spade, true, R::Ten, S::Clubs, true, false},
        PlacementCase{"NineSpadeOnJackHearts", R::Nine, S::Spade, true, R::Jack, S::Hearts, true, false},
        PlacementCase{"EightOnNineOfOtherRed", R::Eight, S::Clubs, true, R::Nine, S::Diamonds, true, true},
        // No face-up top card: only a king may come, as on an empty pile.
        PlacementCase{"KingOnFaceDownTop", R::King, S::Clubs, true, R::Two, S::Hearts, false, true},
        PlacementCase{"RunOnFaceDownTop", R::One, S::Clubs, true, R::Two, S::Hearts, false, false},
        PlacementCase{"AceDoesNotWrapOnKing", R::One, S::Hearts, true, R::King, S::Spade, true, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(TableauPileTest, QueriesAnswerForCardsInAndOutOfPiles) {
    CardBehaviour* hidden = Card(R::Two, S::Hearts);
    Deal(0, {hidden}, 1);
    // The pile is not empty, but its one card is face down, and the last-card query counts face-up
    // cards only.
    EXPECT_EQ(tableau->GetLastCard(Pile::holderOne), nullptr);

    CardBehaviour* loose = Card(R::Five, S::Clubs);
    EXPECT_EQ(tableau->ReturnEnumHolder(loose), Pile::None);
    // The piles take the values 0 to 6, so None is 7, one past the last pile index, and must not
    // be used to index a pile.
    EXPECT_EQ(static_cast<int>(tableau->ReturnEnumHolder(loose)), 7);
    EXPECT_FALSE(tableau->IsThisLastCard(loose));
    EXPECT_FALSE(tableau->IsThisFirstCard(loose));

    std::vector<CardBehaviour*> five = {Card(R::King, S::Spade), Card(R::Queen, S::Hearts),
                                        Card(R::Jack, S::Clubs), Card(R::Ten, S::Diamonds),
                                        Card(R::Nine, S::Spade)};
    Deal(3, {five[0], five[1], five[2], five[3], five[4]});
    EXPECT_TRUE(tableau->GetCardAfterThis(Pile::holderFour, five[4]).empty());
    EXPECT_EQ(tableau->GetCardAfterThis(Pile::holderFour, five[0]),
              (std::vector<CardBehaviour*>{five[1], five[2], five[3], five[4]}));
    // Asking about a card that lies in another pile gives an empty list, not that other pile's
    // cards.
    EXPECT_TRUE(tableau->GetCardAfterThis(Pile::holderOne, five[0]).empty());
    EXPECT_TRUE(tableau->IsThisFirstCard(five[0]));
    EXPECT_TRUE(tableau->IsThisLastCard(five[4]));
    EXPECT_TRUE(tableau->IsFirtCardKing(Pile::holderFour));
    // Piles 0 and 3 hold cards, so the first empty one is index 1, holderTwo.
    EXPECT_EQ(tableau->GetHolderNull(), Pile::holderTwo);
    // One hidden card plus the five in the fourth pile; face-down cards count too.
    EXPECT_EQ(tableau->GetRemainCard(), 6);
    EXPECT_FALSE(tableau->AllcardUnlock());

    // None selects nothing.
    EXPECT_EQ(tableau->CountCardHolder(Pile::None), -1);
    EXPECT_EQ(tableau->GetParrentOfCards(Pile::None), nullptr);
    EXPECT_EQ(tableau->GetLastPositionInHolder(Pile::None), engine::Vec3::Zero());
    EXPECT_TRUE(tableau->GetCardHolder(Pile::None).empty());
    EXPECT_FALSE(tableau->IsExistsThisCard(five[0], Pile::None));
}

TEST_F(TableauPileTest, SpreadsFaceDownCloseAndFaceUpWiderByShapeClass) {
    // Shape class 2, portrait: face down 0.3, face up 0.75.
    CardBehaviour* top = Card(R::Four, S::Hearts);
    Deal(5,
         {Card(R::King, S::Clubs), Card(R::Queen, S::Clubs), Card(R::Jack, S::Clubs), Card(R::Five, S::Spade),
          top},
         3);
    // The offset is the sum of the steps of the cards beneath: three face down at 0.3 and one face
    // up at 0.75 make 0.9 + 0.75 = 1.65.
    EXPECT_NEAR(top->targetPositionCards.y, kTableauY - 1.65f, 1e-5f);
    EXPECT_NEAR(top->transform().position().y, kTableauY - 1.65f, 1e-5f);
    EXPECT_NEAR(top->targetPositionCards.x, PileX(5), 1e-5f);
    // The next free position lies one more face-up step below the top card, 2.4 in all; an empty
    // pile gives its own base position.
    EXPECT_NEAR(tableau->GetLastPositionInHolder(Pile::holderSix).y, kTableauY - 1.65f - 0.75f, 1e-5f);
    EXPECT_EQ(tableau->GetLastPositionInHolder(Pile::holderOne), engine::Vec3(PileX(0), kTableauY, 0));

    // A new shape class re-spreads at once on the next SortCards: landscape class 2 is 0.5 / 1.15.
    tableau->isPortrait = false;
    tableau->SortCards();
    EXPECT_NEAR(top->targetPositionCards.y, kTableauY - 3 * 0.5f - 1.15f, 1e-5f);
}

TEST_F(TableauPileTest, SpacingTablesByShapeClass) {
    const float portraitUp[] = {0.6f, 0.68f, 0.75f, 0.77f, 0.9f, 0.7f, 0.7f};
    const float portraitDown[] = {0.38f, 0.35f, 0.3f, 0.3f, 0.4f, 0.3f, 0.3f};
    const float landUp[] = {1.2f, 1.18f, 1.15f, 1.17f, 0.9f, 1.2f, 1.2f};
    const float landDown[] = {0.4f, 0.4f, 0.5f, 0.5f, 0.5f, 0.4f, 0.4f};
    for (int r = 0; r <= 6; ++r) {  // 6 stands for any value outside the table
        EXPECT_FLOAT_EQ(PlayingCardsManager::UnlockedStep(r, true), portraitUp[r]) << r;
        EXPECT_FLOAT_EQ(PlayingCardsManager::LockedStep(r, true), portraitDown[r]) << r;
        EXPECT_FLOAT_EQ(PlayingCardsManager::UnlockedStep(r, false), landUp[r]) << r;
        EXPECT_FLOAT_EQ(PlayingCardsManager::LockedStep(r, false), landDown[r]) << r;
    }
}

TEST_F(TableauPileTest, TurnUpAfterTheLastFaceUpCardLeavesJoinsThatMoveUndoStep) {
    CardBehaviour* hidden = Card(R::Nine, S::Hearts);
    CardBehaviour* ace = Card(R::One, S::Spade);
    Deal(1, {hidden, ace}, 1);
    Tap(ace);  // onto an empty foundation
    ASSERT_EQ(Foundation(0).size(), 1u);
    // The checks up to Settle show that the turn and its record happen within the tap itself, not
    // on a later frame.
    EXPECT_TRUE(hidden->IsUnlocked());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].card, ace);
    EXPECT_FALSE(records[0].IsSameState);
    EXPECT_EQ(records[1].card, hidden);
    // IsSameState ties this record to the one before it, so the turn belongs to the ace's undo
    // step. isCardUnlocked holds the state before the turn, false although the card is face up by
    // now, and both holders are None because the card changed no pile.
    EXPECT_TRUE(records[1].IsSameState);
    EXPECT_FALSE(records[1].isCardUnlocked);
    EXPECT_EQ(records[1].holderPlay, Pile::None);
    EXPECT_EQ(records[1].holderResult, Enums::ResultManager::None);
    Settle();
    // Nothing more to turn, nothing more recorded, and no points for the turn.
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(score, 10);
}

TEST_F(TableauPileTest, EmptyPlaceMarksFollowTheSetting) {
    auto* mark =
        tableau->TransformCards.TransformCards[0]->gameObject()->AddComponent<engine::SpriteRenderer>();
    // A reference, so each assignment below changes the setting itself; the mark is recoloured
    // when UpdateShowCardSpot is called.
    bool& show = cardSport;
    show = false;
    tableau->UpdateShowCardSpot();
    EXPECT_EQ(mark->color(), engine::Color(1, 1, 1, 0));
    show = true;
    tableau->UpdateShowCardSpot();
    EXPECT_EQ(mark->color(), engine::Color::White());
}

}  // namespace
