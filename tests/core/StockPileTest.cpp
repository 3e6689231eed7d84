// The stock and the waste: turning one or three cards, the recycle with its penalty, the Vegas
// pass limits with the "Out of flip" message, the 0.3 s guard after a recycle, the fan of the top
// three waste cards, and the analytics markers of the tenth tap and the first recycle.
#include <gtest/gtest.h>

#include "core/PileTable.h"
#include "engine/AnalyticsSink.h"
#include "engine/Prefs.h"

namespace {
using namespace pilecards;

// Drives the stock by calling DoShowingLockedCards, the single entry for a tap, which turns cards,
// recycles the waste or refuses, depending on what the two lists hold. Both lists keep their top
// card at the back, so turning reverses the order and a recycle reverses it again. The outcome is
// read from the lists, from the fixture's counters and messages, and from the analytics events. A
// recycle starts a 0.3 s guard, so tests that tap again after one first let time pass, unless the
// guard itself is the subject or a reset comes between.
class StockPileTest : public PileTable {
protected:
    // Listed bottom first, so the jack is the first card turned and the two the last.
    std::vector<CardBehaviour*> Ten() {
        return {Card(R::Two, S::Clubs),   Card(R::Three, S::Clubs), Card(R::Four, S::Clubs),
                Card(R::Five, S::Clubs),  Card(R::Six, S::Clubs),   Card(R::Seven, S::Clubs),
                Card(R::Eight, S::Clubs), Card(R::Nine, S::Clubs),  Card(R::Ten, S::Clubs),
                Card(R::Jack, S::Clubs)};
    }
    // Stock takes an initializer list, which a vector cannot be passed as. One call per card gives
    // the same stock because each call appends.
    void StockOf(const std::vector<CardBehaviour*>& list) {
        for (CardBehaviour* card : list) Stock({card});
    }
    // Taking the events empties the sink, so each call returns only the names logged since the
    // call before.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : engine::AnalyticsSink::Instance().TakeEvents()) names.push_back(e.name);
        return names;
    }
};

TEST_F(StockPileTest, DrawThreeWithTwoLeftTurnsBothTheFormerTopLowest) {
    draw = 3;
    CardBehaviour* bottom = Card(R::Two, S::Hearts);
    CardBehaviour* top = Card(R::Three, S::Hearts);
    Stock({bottom, top});
    stock->DoShowingLockedCards();
    EXPECT_TRUE(stock->cardsUsingLock.empty());
    // The former top is turned first and lies lowest, which leaves the former bottom as the
    // playable card at the back.
    EXPECT_EQ(stock->cardUsingUnlock, (std::vector<CardBehaviour*>{top, bottom}));
    EXPECT_TRUE(top->IsUnlocked() && bottom->IsUnlocked());
    EXPECT_EQ(moves, 1);
    // One tap, one undo step, recorded from the top of the stock down.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].card, top);
    // False opens a new undo step and true joins the step before, so one undo takes back both
    // cards.
    EXPECT_FALSE(records[0].IsSameState);
    EXPECT_EQ(records[1].card, bottom);
    EXPECT_TRUE(records[1].IsSameState);
    EXPECT_TRUE(records[1].IsCardOnHint);
    EXPECT_FALSE(records[1].IsOnShowerCard);
}

TEST_F(StockPileTest, RecycleRestoresTheStockOrderAndEmptyBothCountsAMoveOnly) {
    const auto ten = Ten();
    StockOf(ten);
    for (int i = 0; i < 10; ++i) stock->DoShowingLockedCards();
    EXPECT_EQ(stock->cardUsingUnlock.back(), ten.front());
    score = 100;
    // The eleventh tap finds the stock empty and recycles: 100 less the 20 points for draw one is
    // 80, and the recycle counts as a move.
    stock->DoShowingLockedCards();
    EXPECT_EQ(stock->cardsUsingLock, ten);
    EXPECT_TRUE(stock->cardUsingUnlock.empty());
    for (CardBehaviour* card : ten) EXPECT_FALSE(card->IsUnlocked());
    EXPECT_EQ(score, 80);
    EXPECT_EQ(moves, 11);

    // Both empty: the tap counts a move and nothing else.
    stock->cardsUsingLock.clear();
    // Longer than the guard the recycle has just started. Without the wait the tap would be
    // ignored and the moves would stay at 11.
    Step(FramesFor(0.4));
    score = 40;
    stock->DoShowingLockedCards();
    EXPECT_EQ(moves, 12);
    EXPECT_EQ(score, 40);
}

struct PenaltyCase {
    Enums::ModePlay mode;
    int draw;
    int before;
    int after;
};

class RecyclePenaltyTest : public PileTable, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(RecyclePenaltyTest, TakesItsPointsNeverBelowZeroOutsideVegas) {
    const PenaltyCase c = GetParam();
    mode = c.mode;
    draw = c.draw;
    // The stock is left empty, so the one tap below is already the recycle.
    Waste({Card(R::Two, S::Spade), Card(R::Three, S::Spade)});
    score = c.before;
    stock->DoShowingLockedCards();
    EXPECT_EQ(score, c.after);
    EXPECT_EQ(stock->cardsUsingLock.size(), 2u);
}

// Draw one costs 20 points (50 to 30) and draw three costs 5 (50 to 45), with 15 and 3 stopping at
// zero. The Vegas row keeps -52, which shows both that nothing is taken and that no floor applies.
INSTANTIATE_TEST_SUITE_P(Cases, RecyclePenaltyTest,
                         ::testing::Values(PenaltyCase{Enums::ModePlay::RandomMode, 1, 15, 0},
                                           PenaltyCase{Enums::ModePlay::RandomMode, 1, 50, 30},
                                           PenaltyCase{Enums::ModePlay::RandomMode, 3, 3, 0},
                                           PenaltyCase{Enums::ModePlay::RandomMode, 3, 50, 45},
                                           PenaltyCase{Enums::ModePlay::WiningMode, 1, 20, 0},
                                           PenaltyCase{Enums::ModePlay::VegasMode, 3, -52, -52}));

TEST_F(StockPileTest, VegasDrawThreeAllowsThreeRecyclesAndMarksTheStockAfterTheThird) {
    mode = Enums::ModePlay::VegasMode;
    draw = 3;
    StockOf({Card(R::Two, S::Hearts), Card(R::Three, S::Hearts)});
    for (int pass = 1; pass <= 3; ++pass) {
        // Draw three turns both cards in one tap, so the stock empties exactly once per pass and
        // adds one mark, false while a recycle remains.
        stock->DoShowingLockedCards();  // turn both
        ASSERT_EQ(stockMarks.size(), static_cast<size_t>(pass));
        EXPECT_FALSE(stockMarks.back()) << pass;
        stock->DoShowingLockedCards();  // recycle
        EXPECT_EQ(stock->countVegas, pass);
        // Outlasts the guard, so the next pass's turning tap is accepted.
        Step(FramesFor(0.35));
    }
    stock->DoShowingLockedCards();
    ASSERT_EQ(stockMarks.size(), 4u);
    EXPECT_TRUE(stockMarks.back());  // no recycle left
    const int movesBefore = moves;
    // With the three recycles used up, this tap only shows the message: the waste keeps its two
    // cards and no move is counted.
    stock->DoShowingLockedCards();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Out of flip");
    EXPECT_EQ(messages[0].text, "You can't go through the deck more. Please start new game!");
    EXPECT_EQ(messages[0].button, "Close");
    EXPECT_EQ(messages[0].icon, 2);
    EXPECT_EQ(moves, movesBefore);
    EXPECT_EQ(stock->cardUsingUnlock.size(), 2u);
}

TEST_F(StockPileTest, VegasDrawOneRefusesTheFirstRecycle) {
    mode = Enums::ModePlay::VegasMode;
    StockOf({Card(R::Two, S::Hearts)});
    stock->DoShowingLockedCards();
    ASSERT_EQ(stockMarks.size(), 1u);
    // Draw one in Vegas has no recycle at all, so the mark is already true the first time the
    // stock empties.
    EXPECT_TRUE(stockMarks[0]);
    stock->DoShowingLockedCards();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Out of flip");
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(stock->cardUsingUnlock.size(), 1u);

    // The autocomplete run may recycle beyond the limit.
    autocomplete = true;
    // No wait is needed before this tap, because the refused one recycled nothing and so started
    // no guard.
    stock->DoShowingLockedCards();
    EXPECT_EQ(stock->cardsUsingLock.size(), 1u);
}

TEST_F(StockPileTest, ATapWithinThreeTenthsOfASecondAfterARecycleIsIgnored) {
    StockOf({Card(R::Two, S::Hearts), Card(R::Three, S::Hearts)});
    stock->DoShowingLockedCards();
    stock->DoShowingLockedCards();
    stock->DoShowingLockedCards();  // recycle
    ASSERT_EQ(stock->cardsUsingLock.size(), 2u);
    Step(FramesFor(0.25));
    stock->DoShowingLockedCards();
    EXPECT_EQ(stock->cardsUsingLock.size(), 2u);
    // Two turns and the recycle make three; the ignored tap adds no move.
    EXPECT_EQ(moves, 3);
    // Brings the time since the recycle to about 0.35 s, just past the guard.
    Step(FramesFor(0.1));
    stock->DoShowingLockedCards();
    EXPECT_EQ(stock->cardsUsingLock.size(), 1u);
}

TEST_F(StockPileTest, WasteFansItsTopThreeToTheRight) {
    std::vector<CardBehaviour*> five = {Card(R::Two, S::Spade), Card(R::Three, S::Spade),
                                        Card(R::Four, S::Spade), Card(R::Five, S::Spade),
                                        Card(R::Six, S::Spade)};
    for (CardBehaviour* card : five) Waste({card});
    Settle();
    const float x = PileX(4);
    const float fan = HidenCardsManager::FanStep(2, true);
    EXPECT_FLOAT_EQ(fan, 0.6f);
    // Only the last three cards spread, and the lower ones stay stacked on the anchor. With x =
    // 1.58 the places are 1.58, 1.58, 1.58, 2.18 and 2.78.
    const float expected[] = {x, x, x, x + fan, x + 2 * fan};
    for (int i = 0; i < 5; ++i) {
        // The target is exact as soon as it is set; the position is where the slide ended, so it
        // gets the wider tolerance.
        EXPECT_NEAR(five[i]->targetPositionCards.x, expected[i], 1e-5f) << i;
        EXPECT_NEAR(five[i]->transform().position().x, expected[i], 1e-4f) << i;
        EXPECT_NEAR(five[i]->transform().position().y, kTopRowY, 1e-4f) << i;
    }
    // Drawn in list order: the top card is the last child of the waste's place.
    EXPECT_EQ(five[4]->transform().GetSiblingIndex(), stock->TransformCardsShower->childCount() - 1);
    // The index is the ratio passed to FanStep, so entry 2 of the portrait row is the 0.6 used
    // above.
    const float portrait[] = {0.5f, 0.55f, 0.6f, 0.62f, 0.8f, 0.6f};
    const float landscape[] = {1.1f, 1.1f, 1.1f, 1.1f, 0.8f, 1.0f};
    for (int r = 0; r < 6; ++r) {
        EXPECT_FLOAT_EQ(HidenCardsManager::FanStep(r, true), portrait[r]);
        EXPECT_FLOAT_EQ(HidenCardsManager::FanStep(r, false), landscape[r]);
    }
}

TEST_F(StockPileTest, TenthTapAndFirstRecycleAreMarkedOncePerDealSceneAndDevice) {
    // Empties the sink of earlier events, so that the first comparison sees only those of the ten
    // taps.
    EventNames();
    const auto ten = Ten();
    StockOf(ten);
    for (int i = 0; i < 10; ++i) stock->DoShowingLockedCards();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"tap_game_10cards", "tap_firstgame_10cards",
                                                      "tap_firstdevice_10cards"}));
    EXPECT_EQ(engine::Prefs::GetInt("tapfirst10card_device"), 1);
    stock->DoShowingLockedCards();  // the eleventh tap, a recycle
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"tap_game_re_flip", "tap_firstgame_re_flip",
                                                      "tap_firstdevice_re_flip"}));

    // The next deal: the per-deal events again, the scene and device ones not.
    stock->ReSetCards();
    // No time passes between the recycle and the taps below, so the guard must be gone after the
    // two resets. A single ignored tap would leave a card in the stock and the eleventh could not
    // recycle.
    stock->Reset();
    for (int i = 0; i < 11; ++i) stock->DoShowingLockedCards();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"tap_game_10cards", "tap_game_re_flip"}));
}

TEST_F(StockPileTest, ResetCardsTurnsTheWasteBackOntoTheStock) {
    const auto ten = Ten();
    StockOf(ten);
    // Leaves the jack, ten, nine and eight in the waste, with the eight on top. Going back from
    // the top down, they restore the original order.
    for (int i = 0; i < 4; ++i) stock->DoShowingLockedCards();
    stock->ReSetCards();
    EXPECT_EQ(stock->cardsUsingLock, ten);
    EXPECT_TRUE(stock->cardUsingUnlock.empty());
    for (CardBehaviour* card : ten) {
        EXPECT_FALSE(card->IsUnlocked());
        EXPECT_TRUE(card->properties.IsCardOnHidenHolder());
    }
    EXPECT_EQ(stock->counthint, 0);
    EXPECT_FALSE(stock->IsWaitingAnimation);

    // Undo hands a card back to either pile.
    stock->AddTheNewCardsToHidenCards(ten[3], true);
    EXPECT_EQ(stock->cardUsingUnlock, (std::vector<CardBehaviour*>{ten[3]}));
    EXPECT_EQ(stock->GetRemainCard(), 10);
}

}  // namespace
