// The move queries on positions built for each of them, in the order the hint button asks them,
// the next-pass positions of the waste, and what the hint button and the idle hint show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "flow/FlowTable.h"
#include "flow/HintSearch.h"

namespace {

using Strings = std::vector<std::string>;

// No move anywhere: seven tops that fit on nothing, each on a face-down card, empty
// foundations, stock and waste.
TablePosition Quiet() {
    TablePosition t;
    t.piles = {{"#?", "9C"}, {"#?", "9S"}, {"#?", "9H"}, {"#?", "9D"},
               {"#?", "KC"}, {"#?", "KS"}, {"#?", "KH"}};
    return t;
}

class HintTest : public FlowTable {};

TEST(NextPassTest, PositionsThatReachTheTopOnTheNextPass) {
    struct Case {
        int count, draw;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {7, 3, {6, 5, 2}}, {6, 3, {5, 2}}, {8, 3, {7, 5, 2}},    {3, 3, {2}}, {2, 3, {1}},
        {1, 3, {0}},       {0, 3, {}},     {4, 1, {3, 2, 1, 0}}, {0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " cards, draw " + std::to_string(c.draw));
        std::vector<int> got;
        HintSearch::NextPass pass(c.count, c.draw);
        for (int p; pass.Next(p);) got.push_back(p);
        EXPECT_EQ(got, c.positions);
    }
}

TEST_F(HintTest, AQuietTableAnswersNothingAndHasNoMove) {
    Arrange(Quiet());
    EXPECT_TRUE(HintSearch::GetHintCardsTableauToTableauUnlock().empty());
    EXPECT_TRUE(HintSearch::GetHintCardsTableau().empty());
    EXPECT_TRUE(HintSearch::GetHintCardsStock().empty());
    EXPECT_FALSE(HintSearch::IsHaveLockedCards());
    EXPECT_FALSE(HintSearch::CheckStillhaveCardInUnlock());
    EXPECT_TRUE(HintSearch::GetHintCardsFoundation().empty());
    EXPECT_TRUE(HintSearch::GetHintTableOuNotUnlock().empty());
    EXPECT_FALSE(HintSearch::IsHaveEmptySpace());
    EXPECT_TRUE(play->IsCanotMove());
}

TEST_F(HintTest, UncoveringMovesComeFirstPileByPile) {
    // An ace on top of the first pile beats everything.
    TablePosition t = Quiet();
    t.piles[0] = {"#?", "AS"};
    t.piles[2] = {"#?", "9H"};
    t.piles[1] = {"#?", "10S"};
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsTableauToTableauUnlock()), (Strings{"AS"}));

    // On a later pile the ace waits for an earlier pile's uncovering move: 9H off its
    // face-down card onto 10S.
    t = Quiet();
    t.piles[1] = {"#?", "10S"};
    t.piles[3] = {"#?", "AD"};
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsTableauToTableauUnlock()), (Strings{"9H", "10S"}));
    t.piles[1] = {"#?", "2C"};  // nothing for 9H: the ace is next
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsTableauToTableauUnlock()), (Strings{"AD"}));

    // A king resting on face-down cards goes to an empty pile, its run with it.
    t = Quiet();
    t.piles[2] = {"#?", "KD", "QS"};
    t.piles[6] = {};
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsTableauToTableauUnlock()), (Strings{"KD"}));
    t.piles[6] = {"#?", "KH"};  // no empty pile
    Arrange(t);
    EXPECT_TRUE(HintSearch::GetHintCardsTableauToTableauUnlock().empty());
}

TEST_F(HintTest, TableauMovesToFoundationsAndBetweenPiles) {
    TablePosition t = Quiet();
    t.foundations = {Run('H', 1)};
    t.piles[4] = {"#?", "2H"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::GetHintCardsTableauToTableauUnlock().empty());
    EXPECT_EQ(Names(HintSearch::GetHintCardsTableau()), (Strings{"2H", "AH"}));

    // 9S on the run's 10H would go on 10D, which only repeats where it is: passed over.
    t = Quiet();
    t.piles[0] = {"#?", "10H", "9S"};
    t.piles[1] = {"#?", "10D"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::GetHintCardsTableau().empty());

    // A face-up bottom card has nothing under it to compare with.
    t = Quiet();
    t.piles[0] = {"10S"};
    t.piles[1] = {"#?", "JD"};
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsTableau()), (Strings{"10S", "JD"}));
}

TEST_F(HintTest, ThreeCardPlayLooksAtWastePositionsSixFiveAndTwoOnly) {
    const Strings fillers = {"7C", "7S", "7H", "7D", "6C", "6S"};
    for (bool three : {true, false}) {
        SetDrawThree(three);
        for (int p = 0; p < 7; ++p) {
            SCOPED_TRACE(std::string(three ? "draw three" : "draw one") + ", 8H at waste position " +
                         std::to_string(p));
            TablePosition t = Quiet();
            Strings waste = fillers;
            waste.insert(waste.begin() + p, "8H");
            t.waste = waste;
            Arrange(t);
            const bool reachable = !three || p == 6 || p == 5 || p == 2;
            const HintList answer = HintSearch::GetHintCardsStock();
            if (reachable) {
                EXPECT_EQ(Names(answer), (Strings{"8H", "9C"}));
            } else {
                EXPECT_TRUE(answer.empty());
            }
            EXPECT_EQ(HintSearch::CheckStillhaveCardInUnlock(), reachable);
            EXPECT_EQ(play->IsCanotMove(), !reachable);
        }
    }
}

TEST_F(HintTest, WasteAcesFoundationCardsAndAKingForAnEmptyPile) {
    TablePosition t = Quiet();
    t.foundations = {Run('S', 3)};
    t.waste = {"AD", "4S", "7C"};
    Arrange(t);
    // From the top down: 7C fits nowhere, 4S follows 3S.
    EXPECT_EQ(Names(HintSearch::GetHintCardsStock()), (Strings{"4S", "3S"}));
    t.waste = {"4S", "AD", "7C"};
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsStock()), (Strings{"AD"}));

    // Whatever else was found, a king on top of the waste takes an empty pile.
    t.waste = {"4S", "KD"};
    t.piles[3] = {};
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsStock()), (Strings{"KD"}));
}

TEST_F(HintTest, StockStillWorthTurning) {
    TablePosition t = Quiet();
    t.stock = {"7C"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::IsHaveLockedCards());
    EXPECT_FALSE(play->IsCanotMove());

    t = Quiet();
    t.piles[3] = {};
    t.waste = {"KD", "7C"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::CheckStillhaveCardInUnlock());  // the king can come back for the empty pile
}

TEST_F(HintTest, AFoundationCardComesDownOnlyWhenSomethingFollows) {
    TablePosition t = Quiet();
    t.foundations = {Run('H', 5)};
    t.piles[4] = {"#?", "6C"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::GetHintCardsFoundation().empty());

    // A face-up black four resting on a face-down card in another pile could follow it.
    t.piles[5] = {"#?", "4S"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::GetHintCardsTableauToTableauUnlock().empty());
    EXPECT_EQ(Names(HintSearch::GetHintCardsFoundation()), (Strings{"5H", "6C"}));

    // So could a waste card.
    t.piles[5] = {"#?", "KS"};
    t.waste = {"4C"};
    Arrange(t);
    EXPECT_EQ(Names(HintSearch::GetHintCardsFoundation()), (Strings{"5H", "6C"}));
}

TEST_F(HintTest, SplittingARunWhenTheCardUnderneathCanBeUsed) {
    TablePosition t = Quiet();
    t.foundations = {Run('C', 8)};
    t.piles[0] = {"#?", "9C", "8H", "7S"};
    t.piles[4] = {"#?", "KD"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::GetHintCardsTableauToTableauUnlock().empty());
    EXPECT_TRUE(HintSearch::GetHintCardsTableau().empty());
    EXPECT_TRUE(HintSearch::GetHintCardsFoundation().empty());
    // 8H moves onto 9S so that 9C, under it, can go to the foundation.
    EXPECT_EQ(Names(HintSearch::GetHintTableOuNotUnlock()), (Strings{"8H", "9S"}));
    EXPECT_FALSE(play->IsCanotMove());

    // Without the foundation the split opens nothing.
    t.foundations = {Run('C', 7)};
    t.piles[0] = {"#?", "9C", "8H", "7S"};
    t.piles[4] = {"#?", "KD"};
    Arrange(t);
    EXPECT_TRUE(HintSearch::GetHintTableOuNotUnlock().empty());
}

// 4S can go onto 5D so that 5H, under it, goes up onto the foundation's 4H: a legal, useful
// move whether the run lies on another card or is the whole pile.
TEST_F(HintTest, ARunIsSplitAlsoWhenItLiesAtTheBottomOfItsPile) {
    const struct {
        const char* name;
        Strings pile;
    } cases[] = {
        {"the whole pile", {"5H", "4S"}},
        {"one card higher", {"#?", "5H", "4S"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TablePosition t = Quiet();
        t.piles[0] = c.pile;
        t.piles[2] = {"#?", "5D"};
        t.foundations = {Run('H', 4)};
        Arrange(t);
        EXPECT_TRUE(HintSearch::GetHintCardsTableau().empty());
        EXPECT_TRUE(HintSearch::GetHintCardsFoundation().empty());
        EXPECT_EQ(Names(HintSearch::GetHintTableOuNotUnlock()), (Strings{"4S", "5D"}));
        EXPECT_FALSE(play->IsCanotMove());
    }
}

TEST_F(HintTest, AnEmptyPileIsUsefulForAKingRunAboveOtherCards) {
    struct Case {
        const char* name;
        Strings pile;
        bool emptyPile;
        bool expected;
    };
    const Case cases[] = {
        {"king run above a face-down card", {"#?", "KC", "QC", "JD"}, true, true},
        {"colours are not compared", {"#?", "KC", "QS"}, true, true},
        {"a broken run", {"#?", "KC", "JD"}, true, false},
        {"king at the bottom", {"KC", "QH"}, true, false},
        {"no empty pile", {"#?", "KC", "QH"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TablePosition t = Quiet();
        t.piles[4] = c.pile;
        t.piles[5] = {"#?", "8S"};
        t.piles[6] = c.emptyPile ? std::vector<std::string>{} : std::vector<std::string>{"#?", "8D"};
        Arrange(t);
        EXPECT_EQ(HintSearch::IsHaveEmptySpace(), c.expected);
    }
}

// The hint button and its display.
class HintButtonTest : public FlowTable {
protected:
    engine::Vec3 ImagePosition() { return hints->Glow->transform().position(); }
};

TEST_F(HintButtonTest, AnAceSlidesToTheFirstFreeFoundation) {
    TablePosition t = Quiet();
    t.foundations = {Run('H', 1)};
    t.piles[0] = {"#?", "AS"};
    Arrange(t);
    play->ShowHintGame();
    EXPECT_TRUE(play->IsShowHint);
    EXPECT_EQ(Names(play->lastHint), (Strings{"AS"}));
    EXPECT_TRUE(hints->HolderHintCards->activeSelf());
    EXPECT_EQ(ImagePosition(), Card("AS")->transform().position());
    Step(FramesFor(1.0) + 1);
    const engine::Vec3 free = foundations->GetHolderCards(Enums::ResultManager::holderTwo)->position();
    EXPECT_NEAR(ImagePosition().x, free.x, 1e-4);
    EXPECT_NEAR(ImagePosition().y, free.y, 1e-4);
    Step(2);
    EXPECT_FALSE(play->IsShowHint);
    EXPECT_FALSE(hints->HolderHintCards->activeSelf());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Enums::SoundIndex::hint), sounds.end());
}

TEST_F(HintButtonTest, AKingSlidesWithItsRunToTheEmptyPile) {
    TablePosition t = Quiet();
    t.piles[2] = {"#?", "KD", "QS", "JH"};
    t.piles[6] = {};
    Arrange(t);
    play->ShowHintGame();
    EXPECT_EQ(Names(play->lastHint), (Strings{"KD"}));
    int carried = 0;
    for (engine::SpriteRenderer* image : hints->CardsFollow)
        carried += image->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(carried, 2);
    Step(FramesFor(1.0) + 1);
    EXPECT_NEAR(ImagePosition().x, PileX(6), 1e-4);
}

TEST_F(HintButtonTest, ACardTwoCardsUnderTheWasteTopBlinksOnTheStock) {
    SetDrawThree(false);
    TablePosition t = Quiet();
    t.waste = {"8H", "7C"};
    Arrange(t);
    play->ShowHintGame();
    EXPECT_TRUE(play->lastHintStock);
    EXPECT_TRUE(play->lastHint.empty());
    // Three blinks of 0.3 s shown and 0.3 s hidden, then the marks are cleared.
    EXPECT_TRUE(hints->HolderHintCards->activeSelf());
    Step(FramesFor(0.3) + 1);
    EXPECT_FALSE(hints->HolderHintCards->activeSelf());
    Step(FramesFor(0.3));
    EXPECT_TRUE(hints->HolderHintCards->activeSelf());
    Step(FramesFor(1.2) + 2);
    EXPECT_FALSE(play->IsShowHint);
}

TEST_F(HintButtonTest, AFoundationCardBroughtDownIsNotSentStraightBack) {
    TablePosition t = Quiet();
    t.foundations = {Run('H', 5)};
    t.piles[4] = {"#?", "6C"};
    t.waste = {"4C"};
    Arrange(t);
    play->ShowHintGame();
    EXPECT_EQ(Names(play->lastHint), (Strings{"5H", "6C"}));
    EXPECT_EQ(play->deal.LastcardHint, Card("5H"));
    Step(FramesFor(1.0) + 3);

    ASSERT_TRUE(helper->DoCheckOnPlayingCards(Card("5H"), Enums::CardPlayingEnums::holderFive));
    Step(FramesFor(0.3));
    play->ShowHintGame();
    // Not 5H back onto 4H: the waste's 4C onto it instead.
    EXPECT_EQ(Names(play->lastHint), (Strings{"4C", "5H"}));
}

TEST_F(HintButtonTest, NothingToShowOnceEveryCardIsUpAndNoticeWhenBlocked) {
    SetDrawThree(false);
    TablePosition t = Quiet();
    for (auto& pile : t.piles) pile.erase(pile.begin());
    Arrange(t);
    play->ShowHintGame();
    EXPECT_FALSE(play->IsShowHint);
    EXPECT_TRUE(play->lastHint.empty());
    EXPECT_FALSE(hints->HolderHintCards->activeSelf());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Enums::SoundIndex::hint), sounds.end());
    EXPECT_EQ(noMoveNotices, 0);

    Arrange(Quiet());
    play->ShowHintGame();
    Step();
    EXPECT_EQ(noMoveNotices, 1);
    EXPECT_FALSE(play->IsShowHint);

    Contains::SetIsNomoveAlert(false);
    play->ShowHintGame();
    Step();
    EXPECT_EQ(noMoveNotices, 1);
}

TEST_F(HintButtonTest, TheIdleHintComesAfterThirtySecondsStaysEightAndReturns) {
    TablePosition t = Quiet();
    t.piles[0] = {"#?", "AS"};
    Arrange(t);
    idle->ResetTime();
    Step(FramesFor(29.9));
    EXPECT_FALSE(idle->autohint);
    Step(FramesFor(0.2));
    EXPECT_TRUE(idle->autohint);
    EXPECT_TRUE(idle->rootAutohint->activeSelf());
    EXPECT_EQ(idle->rootAutohint->transform().position(), Card("AS")->transform().position());
    Step(FramesFor(7.9));
    EXPECT_TRUE(idle->autohint);
    Step(FramesFor(0.2));
    EXPECT_FALSE(idle->autohint);
    EXPECT_FALSE(idle->rootAutohint->activeSelf());
    Step(FramesFor(29.8));
    EXPECT_FALSE(idle->autohint);
    Step(FramesFor(0.3));
    EXPECT_TRUE(idle->autohint);

    // A tap on the stock (any hint clearing) restarts the count.
    play->DisableHintGame();
    EXPECT_FALSE(idle->autohint);
    EXPECT_FLOAT_EQ(idle->timeCounting, idle->time);
}

TEST_F(HintButtonTest, TheIdleHintPointsAtTheStockWhenTheStockIsTheMove) {
    TablePosition t = Quiet();
    t.stock = {"7C", "8H"};
    Arrange(t);
    idle->timeCounting = 0.01f;
    Step(2);
    ASSERT_TRUE(idle->autohint);
    EXPECT_EQ(idle->rootAutohint->transform().position(), stock->TransformCardsHidden->position());
    EXPECT_FLOAT_EQ(idle->Cards->color().a, 0);
}

}  // namespace
