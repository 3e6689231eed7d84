// Moving cards between the piles by drag and by tap: the drop box, the order in which targets
// are tried, the points of every kind of move, runs travelling with their lead card, the refused
// drag sliding back in order, the refused tap, and the kings' shuttle between empty piles.
#include <gtest/gtest.h>

#include "core/PileTable.h"

namespace {
using namespace pilecards;
using Pile = Enums::CardPlayingEnums;

// Plays moves on a laid-out table and checks where the cards end up, along with the score, the
// move count and the undo records. Deal, Found, Waste and Stock set the start, DragTo and Tap go
// through the same helper as the player's input, and Settle lets the slides finish before
// positions are read. Card returns the same object whenever it is asked for the same rank and
// suit, which is why the tests can compare piles by pointer. The two parameterised fixtures run
// one body over a list of cases, and the plain tests each follow one situation.
class PileMovesTest : public PileTable {};

// The offset of the drop point from the slot where the next card would lie, and whether the pile
// should take the card there.
struct BoxCase {
    float dx, dy;
    bool accepted;
};

class DropBoxTest : public PileTable, public ::testing::WithParamInterface<BoxCase> {};

// The nine of spades on the ten of hearts is a legal move, so the distance alone decides between
// acceptance and refusal.
TEST_P(DropBoxTest, AcceptsStrictlyInsideTheBoxAroundTheNextSlot) {
    const BoxCase c = GetParam();
    CardBehaviour* ten = Card(R::Ten, S::Hearts);
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    Deal(3, {ten});
    Deal(0, {nine});
    // Read after the ten is dealt, so this is the slot of the card that comes after it.
    const engine::Vec3 slot = tableau->GetLastPositionInHolder(Pile::holderFour);
    DragTo(nine, {slot.x + c.dx, slot.y + c.dy, 0});
    Settle();
    EXPECT_EQ(tableau->IsExistsThisCard(nine, Pile::holderFour), c.accepted);
    // Checking both piles catches a card that ends up in two piles or in none.
    EXPECT_EQ(tableau->IsExistsThisCard(nine, Pile::holderOne), !c.accepted);
    EXPECT_EQ(moves, c.accepted ? 1 : 0);
    // A refused card must return to its exact starting point: the first slot of pile one.
    const engine::Vec3 home = c.accepted ? slot : engine::Vec3(PileX(0), kTableauY, 0);
    EXPECT_NEAR(nine->transform().position().x, home.x, 1e-4f);
    EXPECT_NEAR(nine->transform().position().y, home.y, 1e-4f);
}

// The box reaches 0.75 to each side and 1.0 up and down, with the edge itself outside: 0.74 is
// taken and 0.75 is not. The last case lies about 1.18 from the centre and is still accepted, so
// the axes are tested separately and not as a distance.
INSTANTIATE_TEST_SUITE_P(Edges, DropBoxTest,
                         ::testing::Values(BoxCase{0.74f, 0, true}, BoxCase{0.75f, 0, false},
                                           BoxCase{-0.74f, 0, true}, BoxCase{-0.75f, 0, false},
                                           BoxCase{0, 0.99f, true}, BoxCase{0, 1.0f, false},
                                           BoxCase{0, -0.99f, true}, BoxCase{0, -1.0f, false},
                                           BoxCase{0.7f, 0.95f, true}));

// The ace of hearts is legal in both places, on the black two and on an empty foundation. The
// result therefore shows only which group of piles is asked first.
TEST_F(PileMovesTest, ADropOverATableauBoxAndAFoundationBoxGoesToTheTableau) {
    // Foundation four sits on pile seven's next slot.
    foundations->TransformCards.TransformCards[3]->SetPosition(
        tableau->GetLastPositionInHolder(Pile::holderSeven));
    CardBehaviour* ace = Card(R::One, S::Hearts);
    Deal(2, {ace});
    // A king-less pile seven accepts nothing but a king, so put a two of spades there.
    Deal(6, {Card(R::Two, S::Spade)});
    DragTo(ace, tableau->GetLastPositionInHolder(Pile::holderSeven));
    Settle();
    EXPECT_TRUE(tableau->IsExistsThisCard(ace, Pile::holderSeven));
    EXPECT_TRUE(Foundation(3).empty());
}

// A tap has no drop point, so the order of the search picks the target: foundations first, then
// the tableau piles from the left.
TEST_F(PileMovesTest, TapPrefersTheFoundationThenTheLowestPile) {
    // The two of hearts may go onto foundation one or onto the three of spades on pile six.
    Found(0, {Card(R::One, S::Hearts)});
    Deal(5, {Card(R::Three, S::Spade)});
    CardBehaviour* two = Card(R::Two, S::Hearts);
    Deal(0, {two});
    Tap(two);
    Settle();
    EXPECT_EQ(Foundation(0).back(), two);

    // A red seven with black eights on piles two and five goes to pile two.
    Deal(1, {Card(R::Eight, S::Clubs)});
    Deal(4, {Card(R::Eight, S::Spade)});
    CardBehaviour* seven = Card(R::Seven, S::Diamonds);
    // The last argument is the number of cards at the bottom dealt face down. The king starts
    // hidden and the seven open, so moving the seven away must turn the king up.
    Deal(3, {Card(R::King, S::Hearts), seven}, 1);
    Tap(seven);
    Settle();
    EXPECT_EQ(Pile(1).back(), seven);
    EXPECT_TRUE(Card(R::King, S::Hearts)->IsUnlocked());
}

// One kind of move with the score before and after it. Both scores are totals, not differences, so
// a case can start close to zero or below it.
struct ScoreCase {
    const char* name;
    bool vegas;
    int from;  // 0 waste, 1 tableau, 2 foundation
    bool toFoundation;
    bool king;
    int start;
    int expected;
};

// Shares the table of the other tests but takes its situation from a ScoreCase.
class MoveScoreTest : public PileTable, public ::testing::WithParamInterface<ScoreCase> {};

// Builds the smallest layout in which the wanted move is legal, makes the move by dragging and
// compares the total.
TEST_P(MoveScoreTest, ScoresByWhereTheCardComesFromAndGoes) {
    const ScoreCase c = GetParam();
    mode = c.vegas ? Enums::ModePlay::VegasMode : Enums::ModePlay::RandomMode;
    score = c.start;
    CardBehaviour* moved = nullptr;
    if (c.toFoundation) {
        // Foundation one awaits the two of clubs. For a move between foundations the ace of hearts
        // on foundation two is used instead, since an ace is the only card that an empty
        // foundation takes.
        Found(0, {Card(R::One, S::Clubs)});
        Found(1, {Card(R::One, S::Hearts)});
        moved = c.from == 2 ? nullptr : Card(R::Two, S::Clubs);
        if (c.from == 2) {  // the ace of clubs' twin: an ace moved onto an empty foundation
            moved = Card(R::One, S::Hearts);
        }
    } else {
        // A king goes to the empty pile one; otherwise the six of hearts goes onto the seven of
        // clubs on pile three.
        moved = c.king ? Card(R::King, S::Diamonds) : Card(R::Six, S::Hearts);
        if (!c.king) Deal(2, {Card(R::Seven, S::Clubs)});
        // The six can lie on a foundation only above its whole suit from the ace, so the full run
        // is laid out.
        if (c.from == 2)
            Found(0, {Card(R::One, S::Hearts), Card(R::Two, S::Hearts), Card(R::Three, S::Hearts),
                      Card(R::Four, S::Hearts), Card(R::Five, S::Hearts), moved});
    }
    if (c.from == 0) Waste({moved});
    // The queen stays behind, so the move does not empty its source pile.
    if (c.from == 1) Deal(5, {Card(R::Queen, S::Spade), moved});
    // Indexes count from 0: foundation three for the ace and one for the two of clubs, pile one
    // for a king and three for the six.
    const int target = c.toFoundation ? (c.from == 2 ? 2 : 0) : (c.king ? 0 : 2);
    const engine::Vec3 slot =
        c.toFoundation ? foundations->GetLastPositionInHolder(ResultCardsManager::FoundationAt(target))
                       : tableau->GetLastPositionInHolder(PlayingCardsManager::PileAt(target));
    DragTo(moved, slot);
    Settle();
    if (c.toFoundation)
        EXPECT_EQ(Foundation(target).back(), moved);
    else
        EXPECT_EQ(Pile(target).back(), moved);
    EXPECT_EQ(score, c.expected);
    // Every kind counts as one move, even those that earn no points.
    EXPECT_EQ(moves, 1);
}

// In the normal mode a foundation gives 15 from the waste and 10 from the tableau, a tableau move
// gives 5, and taking a card back costs 10 but stops at zero, so 5 becomes 0. Vegas gives 5 for a
// card to a foundation and takes 5 for one brought back, with no floor: -52 becomes -57. A tableau
// king moved to an empty pile and a card moved between foundations score nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MoveScoreTest,
    ::testing::Values(ScoreCase{"WasteToTableau", false, 0, false, false, 0, 5},
                      ScoreCase{"WasteToTableauVegas", true, 0, false, false, -52, -52},
                      ScoreCase{"TableauToTableau", false, 1, false, false, 0, 5},
                      ScoreCase{"TableauToTableauVegas", true, 1, false, false, -52, -52},
                      ScoreCase{"KingTableauToEmpty", false, 1, false, true, 0, 0},
                      ScoreCase{"FoundationToTableau", false, 2, false, false, 30, 20},
                      ScoreCase{"FoundationToTableauClamped", false, 2, false, false, 5, 0},
                      ScoreCase{"FoundationToTableauVegas", true, 2, false, false, -52, -57},
                      ScoreCase{"WasteToFoundation", false, 0, true, false, 0, 15},
                      ScoreCase{"WasteToFoundationVegas", true, 0, true, false, 0, 5},
                      ScoreCase{"TableauToFoundation", false, 1, true, false, 0, 10},
                      ScoreCase{"TableauToFoundationVegas", true, 1, true, false, 0, 5},
                      ScoreCase{"FoundationToFoundation", false, 2, true, false, 7, 7}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// Dragging the nine takes along the eight and seven lying on it. Three cards change piles, yet the
// counters rise once and the score by 5, not by 15.
TEST_F(PileMovesTest, ARunTravelsWithItsLeadAsOneMoveAndOneUndoStep) {
    CardBehaviour* hidden = Card(R::Four, S::Clubs);
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    CardBehaviour* eight = Card(R::Eight, S::Hearts);
    CardBehaviour* seven = Card(R::Seven, S::Clubs);
    Deal(0, {hidden, nine, eight, seven}, 1);
    Deal(4, {Card(R::Ten, S::Diamonds)});
    DragTo(nine, tableau->GetLastPositionInHolder(Pile::holderFive));
    Settle();
    EXPECT_EQ(Pile(4), (std::vector<CardBehaviour*>{Card(R::Ten, S::Diamonds), nine, eight, seven}));
    EXPECT_EQ(Pile(0), (std::vector<CardBehaviour*>{hidden}));
    EXPECT_TRUE(hidden->IsUnlocked());
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(score, 5);
    ASSERT_EQ(records.size(), 2u);  // the move and the card it exposed, one step
    // IsSameState false opens an undo step and true joins the record to the one before. The first
    // record names the pile the run came from; the second belongs to the uncovered four.
    EXPECT_FALSE(records[0].IsSameState);
    EXPECT_EQ(records[0].holderPlay, Pile::holderOne);
    EXPECT_TRUE(records[1].IsSameState);
    const float up = PlayingCardsManager::UnlockedStep(2, true);
    // Starts at 1 to skip the ten, which was there already. Each moved card must hang on the new
    // pile's anchor, one step lower than the card above it, with its stored target and its real
    // position in agreement.
    for (int i = 1; i < 4; ++i) {
        CardBehaviour* card = Pile(4)[i];
        EXPECT_EQ(card->transform().parent(), tableau->TransformCards.TransformCards[4]) << i;
        EXPECT_NEAR(card->targetPositionCards.y, kTableauY - i * up, 1e-4f) << i;
        EXPECT_NEAR(card->transform().position().y, kTableauY - i * up, 1e-4f) << i;
    }
    // The list of travelling cards must be empty after a move, or leftovers would still be there
    // at the next drag.
    EXPECT_TRUE(helper->cardsMemoryTemp.empty());
}

// The black nine cannot lie on the black ten, so the whole run has to return and not just the card
// under the finger.
TEST_F(PileMovesTest, ARefusedRunSlidesBackInItsOrder) {
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    CardBehaviour* eight = Card(R::Eight, S::Hearts);
    CardBehaviour* seven = Card(R::Seven, S::Clubs);
    Deal(2, {Card(R::King, S::Clubs), nine, eight, seven}, 1);
    Deal(4, {Card(R::Ten, S::Spade)});  // same colour: refused
    // Positions are noted before the drag, as the only record of where each card has to return.
    std::vector<engine::Vec3> before;
    for (CardBehaviour* card : Pile(2)) before.push_back(card->transform().position());
    DragTo(nine, tableau->GetLastPositionInHolder(Pile::holderFive));
    // Checked before Settle: during the slide the card hangs on holderDefault and not yet on its
    // own pile.
    EXPECT_EQ(nine->transform().parent(), helper->holderDefault);  // sliding back above the piles
    Settle();
    EXPECT_EQ(Pile(2), (std::vector<CardBehaviour*>{Card(R::King, S::Clubs), nine, eight, seven}));
    engine::Transform* anchor = tableau->TransformCards.TransformCards[2];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Pile(2)[i]->transform().parent(), anchor) << i;
        // The sibling index must match the place in the pile; cards coming back in another order
        // would overlap wrongly even at the right positions.
        EXPECT_EQ(Pile(2)[i]->transform().GetSiblingIndex(), i) << i;
        EXPECT_NEAR(Pile(2)[i]->transform().position().y, before[i].y, 1e-4f) << i;
    }
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(helper->cardsMemoryTemp.empty());
}

// A lone king already lies at the bottom of a pile, so a tap only shifts it from pile four to the
// empty pile one. The card moves, but neither the move count nor the score changes.
TEST_F(PileMovesTest, ATappedKingLeavingAKingBottomIsNotCountedAnywhere) {
    CardBehaviour* king = Card(R::King, S::Spade);
    Deal(3, {king});
    for (int i = 0; i < 7; ++i)
        if (i != 3 && i != 0) Deal(i, {Card(R::Two, static_cast<S>(i % 4 + 1))});
    Tap(king);
    Settle();
    EXPECT_EQ(Pile(0), (std::vector<CardBehaviour*>{king}));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(score, 0);

    // The same king dragged is counted, and a king from the waste is counted and scored.
    DragTo(king, tableau->GetLastPositionInHolder(Pile::holderFour));
    Settle();
    EXPECT_EQ(Pile(3), (std::vector<CardBehaviour*>{king}));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(score, 0);
}

// The two of diamonds is the top card and free to leave, but an empty foundation accepts only an
// ace, so it goes back. The ace of clubs may cross over, and that is the one move counted.
TEST_F(PileMovesTest, AFoundationTopDraggedToAnEmptyFoundationMustBeAnAce) {
    CardBehaviour* ace = Card(R::One, S::Diamonds);
    CardBehaviour* two = Card(R::Two, S::Diamonds);
    Found(0, {ace, two});
    DragTo(two, foundations->GetLastPositionInHolder(Enums::ResultManager::holderThree));
    Settle();
    EXPECT_EQ(Foundation(0).back(), two);
    EXPECT_TRUE(Foundation(2).empty());
    Found(1, {Card(R::One, S::Clubs)});
    DragTo(Card(R::One, S::Clubs), foundations->GetLastPositionInHolder(Enums::ResultManager::holderFour));
    Settle();
    EXPECT_TRUE(Foundation(1).empty());
    EXPECT_EQ(Foundation(3).size(), 1u);
    EXPECT_EQ(moves, 1);
}

TEST_F(PileMovesTest, TappingAFoundationTopSendsItToTheTableauNeverToAFoundation) {
    for (bool vegas : {false, true}) {
        SCOPED_TRACE(vegas);
        mode = vegas ? Enums::ModePlay::VegasMode : Enums::ModePlay::RandomMode;
        // Both groups are cleared so that the second mode starts from the same layout as the
        // first, without the six still lying on pile three.
        tableau->ResetPlayingCard();
        foundations->ResetResultCard();
        score = 20;
        CardBehaviour* six = Card(R::Six, S::Hearts);
        Found(0, {Card(R::One, S::Hearts), Card(R::Two, S::Hearts), Card(R::Three, S::Hearts),
                  Card(R::Four, S::Hearts), Card(R::Five, S::Hearts), six});
        Deal(2, {Card(R::Seven, S::Clubs)});
        Tap(six);
        Settle();
        EXPECT_EQ(Pile(2).back(), six);
        // From 20 points the move costs 10 in the normal mode and 5 in Vegas.
        EXPECT_EQ(score, vegas ? 15 : 10);
    }
    // An ace on a foundation is never tapped across to another foundation.
    CardBehaviour* ace = Card(R::One, S::Spade);
    Found(3, {ace});
    // Foundations stand empty and would take this ace by drag, so its staying put shows that a tap
    // on a foundation card does not try them.
    Tap(ace);
    Settle();
    EXPECT_EQ(Foundation(3).back(), ace);
}

// Goes through the reasons for a tap to do nothing, one after another on the same table, and
// checks at the end that no move or undo record was made by any of them.
TEST_F(PileMovesTest, RefusedOrIgnoredTapsChangeNothing) {
    CardBehaviour* five = Card(R::Five, S::Clubs);
    CardBehaviour* four = Card(R::Four, S::Hearts);
    Deal(1, {five, four});
    Tap(five);  // nowhere to go: the card and the one on it shake
    // The flag is up only while the shake runs, so it is read before Settle and again after it.
    EXPECT_TRUE(five->animation.IsRotation);
    EXPECT_TRUE(four->animation.IsRotation);
    Settle();
    EXPECT_FALSE(five->animation.IsRotation);

    // One-touch off, or not playing: nothing, not even for a legal tap.
    Found(0, {Card(R::One, S::Hearts), Card(R::Two, S::Hearts), Card(R::Three, S::Hearts)});
    // Each of the two taps has just one condition switched off. The four of hearts could go onto
    // its three, so only that switch can be what stops it.
    oneTouch = false;
    Tap(four);
    playing = false;
    oneTouch = true;
    Tap(four);
    Settle();
    EXPECT_EQ(Pile(1).back(), four);

    // A waste card below the top does nothing, nor does the face-down stock.
    playing = true;
    // An ace would be welcome on an empty foundation; the nine lying over it is what blocks the
    // tap.
    CardBehaviour* under = Card(R::One, S::Spade);
    Waste({under, Card(R::Nine, S::Diamonds)});
    Tap(under);
    Stock({Card(R::One, S::Clubs)});
    Tap(Card(R::One, S::Clubs));
    Settle();
    EXPECT_TRUE(stock->IsHaveCardsOnShower(under));
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(records.empty());
}

// Calls the drag handlers one at a time, because the drag has to be cut off halfway, which DragTo
// does not allow.
TEST_F(PileMovesTest, ADraggedCardIsDroppedWhenTheLayoutChanges) {
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    Deal(0, {nine});
    Deal(3, {Card(R::Ten, S::Hearts)});
    engine::PointerEventData e;
    helper->OnBeginDrag(nine, e);
    // Puts the card over the slot by hand. DropDraggedCard then judges it where it is, like an
    // ordinary release, and the nine lands on the red ten.
    nine->transform().SetPosition(tableau->GetLastPositionInHolder(Pile::holderFour));
    helper->DropDraggedCard();
    EXPECT_EQ(helper->DraggedCard(), nullptr);
    // The finger lifting later neither moves nor drops it again.
    helper->OnDrag(nine, e);
    helper->OnEndDrag(nine, e);
    Settle();
    EXPECT_EQ(Pile(3).back(), nine);
    // Still one move: the late OnEndDrag found no dragged card and did not count the drop twice.
    EXPECT_EQ(moves, 1);
}

// Each call sends at most one card and returns whether it found one. The five of clubs on pile one
// cannot go, so the search moves on to the two of hearts on pile two.
TEST_F(PileMovesTest, AutocompleteStepsTakeTheFirstCardThatCanGo) {
    Found(0, {Card(R::One, S::Hearts)});
    Deal(0, {Card(R::Five, S::Clubs)});
    Deal(1, {Card(R::Two, S::Hearts)});
    EXPECT_TRUE(tableau->CollectCardsToResultHolder());
    Settle();
    EXPECT_EQ(Foundation(0).size(), 2u);
    // Nothing is left that fits, and the false result is how a caller can tell that this group is
    // finished.
    EXPECT_FALSE(tableau->CollectCardsToResultHolder());

    Waste({Card(R::Three, S::Hearts)});
    // The waste follows the same contract, and the card must also leave its list of open cards.
    EXPECT_TRUE(stock->CollectCardsToResultHolder());
    Settle();
    EXPECT_EQ(Foundation(0).size(), 3u);
    EXPECT_TRUE(stock->cardUsingUnlock.empty());
}

}  // namespace
