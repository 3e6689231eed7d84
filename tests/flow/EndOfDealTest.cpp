// The end of a deal on prepared positions: a win by hand, the autocomplete button and the
// collection run in both draw modes, the no-move notice only once the stock is empty, the
// win-rate bookkeeping of winning deals and the rising foundation sound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "flow/FlowTable.h"

namespace {

using Strings = std::vector<std::string>;

class EndOfDealTest : public FlowTable {
protected:
    // Every card on its foundation except the kings and queens of clubs and spades, which lie
    // face up in two piles; the rest of the table is empty.
    TablePosition AlmostWon() {
        TablePosition t;
        t.foundations = {Run('C', 11), Run('H', 13), Run('D', 13), Run('S', 11)};
        t.piles = {{"KC", "QS"}, {"KS", "QC"}};
        return t;
    }
    // All tableau cards face up, 10 cards left in the stock.
    TablePosition OpenTableWithStock() {
        TablePosition t;
        t.foundations = {Run('C', 4), Run('H', 4), Run('D', 4), Run('S', 4)};
        // Descending runs, bottom first; the stock holds the fives and sixes and 7C, 7H.
        t.piles = {{"KC", "QH", "JC", "10H", "9C", "8H"},
                   {"KH", "QC", "JH", "10C", "9H", "8C"},
                   {"KD", "QS", "JD", "10S", "9D", "8S"},
                   {"KS", "QD", "JS", "10D", "9S", "8D", "7S", "7D"}};
        t.stock = {"5C", "6H", "5D", "6S", "7C", "5H", "6C", "5S", "6D", "7H"};
        return t;
    }
    bool UntilState(Enums::StateGame state, double timeout) {
        for (int i = 0; i < FramesFor(timeout); ++i) {
            if (manager->stateGame == state) return true;
            Step();
        }
        return manager->stateGame == state;
    }
    void Tap(const std::string& name) {
        CardBehaviour* card = Card(name);
        ASSERT_TRUE(helper->DoUpdateResultRegions(card, false)) << name;
        tableau->UnlockLastCards();
        Step(FramesFor(0.3));
    }
};

TEST_F(EndOfDealTest, TheLastCardPutUpByHandWinsWithTheAutocompleteSettingOff) {
    Contains::SetIsAutoComplete(false);
    manager->ModeGamePlay = Enums::ModePlay::WiningMode;
    play->SetStreak();
    Arrange(AlmostWon());
    Tap("QS");
    Tap("QC");
    EXPECT_FALSE(autocomplete->activeSelf());
    Tap("KC");
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Playing);
    EXPECT_TRUE(wins.empty());
    Tap("KS");
    EXPECT_EQ(manager->stateGame, Enums::StateGame::GameOver);
    EXPECT_FALSE(autocomplete->activeSelf());
    EXPECT_EQ(foundations->GetTotalCards(), 52);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].moves, Contains::Moves);
    EXPECT_EQ(wins[0].score, Contains::Score);
    // Recorded in the win-rate rule exactly as an autocompleted deal.
    EXPECT_EQ(winRates, (std::vector<Enums::Streak>{Enums::Streak::win}));
    EXPECT_TRUE(idle->stopAutohint);
    EXPECT_FALSE(play->deal.IsCanInterac);
    EXPECT_EQ(play->deal.countWin, 1);
}

TEST_F(EndOfDealTest, TheWinDialogWaitsForTheWinAnimationAndNeverFollowsAGoneController) {
    Contains::SetIsAutoComplete(false);
    Contains::SetIsWinAnimation(true);
    std::vector<std::function<void()>> animationEnds;
    std::vector<bool> hudShown;
    listening += hub->winAnimationRequested.Connect(
        [&animationEnds](std::function<void()> onEnd) { animationEnds.push_back(std::move(onEnd)); });
    listening += hub->hudShown.Connect([&hudShown](bool shown) { hudShown.push_back(shown); });
    Arrange(AlmostWon());
    for (const char* name : {"QS", "QC", "KC", "KS"}) Tap(name);
    ASSERT_EQ(animationEnds.size(), 1u);
    EXPECT_EQ(hudShown, (std::vector<bool>{false}));
    EXPECT_TRUE(wins.empty());
    animationEnds[0]();
    EXPECT_EQ(hudShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(wins.size(), 1u);

    // An animation that ends after the table's controller went shows nothing and reaches nothing.
    play->ShowWinAnim();
    ASSERT_EQ(animationEnds.size(), 2u);
    engine::GameObject::Destroy(play->gameObject());
    play = nullptr;
    Step();
    animationEnds[1]();
    EXPECT_EQ(wins.size(), 1u);
    EXPECT_EQ(hudShown, (std::vector<bool>{false, true, false}));
}

TEST_F(EndOfDealTest, DrawOneOffersAutocompleteWithStockLeftAndCollectsEverything) {
    SetDrawThree(false);
    Arrange(OpenTableWithStock());
    play->DoCheckWiningCondition();
    EXPECT_TRUE(autocomplete->activeSelf());
    EXPECT_EQ(EventCount("display_auto_scrn"), 1);
    const int moves = Contains::Moves;
    play->OnButtonAutocompleteClick();
    EXPECT_EQ(manager->stateGame, Enums::StateGame::GameOver);
    EXPECT_TRUE(play->deal.isDowwinning);
    EXPECT_FALSE(autocomplete->activeSelf());
    ASSERT_TRUE(UntilState(Enums::StateGame::GameOver, 1));
    for (int i = 0; i < FramesFor(30) && wins.empty(); ++i) Step();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_FALSE(play->deal.isDowwinning);
    EXPECT_EQ(foundations->GetTotalCards(), 52);
    EXPECT_FALSE(stock->IsExistAnyCards());
    // 36 cards put up, plus the stock turns it needed.
    EXPECT_GT(Contains::Moves, moves + 36);
    EXPECT_EQ(EventCount("tap_auto_button"), 1);
    // A second press does nothing.
    play->OnButtonAutocompleteClick();
    EXPECT_EQ(wins.size(), 1u);
}

TEST_F(EndOfDealTest, DrawThreeWaitsForAnEmptyStockAndWaste) {
    SetDrawThree(true);
    Arrange(OpenTableWithStock());
    play->DoCheckWiningCondition();
    EXPECT_FALSE(autocomplete->activeSelf());
    play->OnButtonAutocompleteClick();
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Playing);

    // The stock's cards already up: now the button shows.
    TablePosition t = OpenTableWithStock();
    t.stock.clear();
    t.foundations = {Run('C', 7), Run('H', 7), Run('D', 7), Run('S', 7)};
    t.piles[3] = {"KS", "QD", "JS", "10D", "9S", "8D"};
    Arrange(t);
    play->deal.isAutocomplete = false;
    play->DoCheckWiningCondition();
    EXPECT_TRUE(autocomplete->activeSelf());
    play->OnButtonAutocompleteClick();
    for (int i = 0; i < FramesFor(20) && wins.empty(); ++i) Step();
    EXPECT_EQ(foundations->GetTotalCards(), 52);
    EXPECT_EQ(wins.size(), 1u);
}

TEST_F(EndOfDealTest, TheNoMoveNoticeWaitsForAnEmptyStock) {
    TablePosition t;
    t.piles = {{"#?", "9C"}, {"#?", "9S"}, {"#?", "9H"}, {"#?", "9D"},
               {"#?", "KC"}, {"#?", "KS"}, {"#?", "KH"}};
    t.stock = {"7C", "6S"};
    Arrange(t);
    play->CheckIsConditionLose();
    Step();
    EXPECT_EQ(noMoveNotices, 0);

    // The first turn leaves 7C in the stock: still a move. The turn that empties the stock asks
    // for the check, and nothing plays any more.
    stock->DoShowingLockedCards();
    Step();
    EXPECT_EQ(noMoveNotices, 0);
    stock->DoShowingLockedCards();
    Step();
    EXPECT_EQ(noMoveNotices, 1);
    EXPECT_EQ(play->deal.countNomove, 1);
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Playing);

    // Switched off, the notice never comes.
    Contains::SetIsNomoveAlert(false);
    play->CheckIsConditionLose();
    Step();
    EXPECT_EQ(noMoveNotices, 1);
}

TEST_F(EndOfDealTest, WinRateBookkeepingOfWinningDeals) {
    manager->ModeGamePlay = Enums::ModePlay::WiningMode;
    // A no-move notice in a winning deal that is then won records a draw.
    play->SetStreak();
    Arrange(AlmostWon());
    play->deal.isHaveNoMove = true;
    Contains::SetIsAutoComplete(false);
    for (const char* card : {"QS", "QC", "KC", "KS"}) Tap(card);
    EXPECT_EQ(winRates, (std::vector<Enums::Streak>{Enums::Streak::draw}));

    // Abandoned for another winning deal after a pass through the deck: a loss; without the
    // pass: nothing.
    winRates.clear();
    play->SetStreak();
    play->SetStreak();
    EXPECT_TRUE(winRates.empty());
    play->SetstateAddWin();
    play->SetStreak();
    EXPECT_EQ(winRates, (std::vector<Enums::Streak>{Enums::Streak::lose}));
    // Outside the winning mode nothing is pending.
    manager->ModeGamePlay = Enums::ModePlay::RandomMode;
    play->SetStreak();
    EXPECT_EQ(play->winRate.addwinrateState, 0);
}

TEST_F(EndOfDealTest, TheFoundationSoundClimbsWithinFiveSeconds) {
    struct Case {
        double wait;
        Enums::SoundIndex sound;
    };
    const Case cases[] = {
        {6, Enums::SoundIndex::into_foundation},
        {3, Enums::SoundIndex::into_foundation1},
        {1, Enums::SoundIndex::into_foundation2},
        {6, Enums::SoundIndex::into_foundation},
    };
    for (const Case& c : cases) {
        Step(FramesFor(c.wait));
        EXPECT_EQ(play->GetSoundIndexToFoundation(), c.sound);
    }
    for (int i = 0; i < 12; ++i) play->GetSoundIndexToFoundation();
    EXPECT_EQ(play->GetSoundIndexToFoundation(), Enums::SoundIndex::into_foundation10);
    EXPECT_EQ(GamePlay::GetSoundIndex(0), Enums::SoundIndex::into_foundation);
    EXPECT_EQ(GamePlay::GetSoundIndex(3), Enums::SoundIndex::into_foundation3);
    EXPECT_EQ(GamePlay::GetSoundIndex(11), Enums::SoundIndex::into_foundation11);
}

TEST_F(EndOfDealTest, TheCollectionRunSurfsOnceBetweenNineAndSevenCardsLeft) {
    play->deal.isDowwinning = true;
    TablePosition t;
    t.foundations = {Run('C', 13), Run('H', 13), Run('D', 13), Run('S', 2)};
    t.piles = {{"KS", "QS", "JS", "10S", "9S", "8S", "7S", "6S", "5S", "4S", "3S"}};
    Arrange(t);
    std::vector<Enums::SoundIndex> heard;
    const std::vector<int> left = {11, 10, 9, 8, 7, 6, 1};
    for (int n : left) {
        while (tableau->GetRemainCard() > n)
            tableau->RemoveThisCard(tableau->GetCardHolder(Enums::CardPlayingEnums::holderOne).back());
        heard.push_back(play->FoundationLandingSound());
    }
    EXPECT_EQ(heard[2], Enums::SoundIndex::card_surf);
    EXPECT_EQ(heard[3], Enums::SoundIndex::None);
    EXPECT_EQ(heard[4], Enums::SoundIndex::None);
    EXPECT_EQ(heard[5], Enums::SoundIndex::None);
    EXPECT_NE(heard[0], Enums::SoundIndex::None);
    EXPECT_NE(heard[1], Enums::SoundIndex::card_surf);
}

TEST_F(EndOfDealTest, TheWinScoreAddsTheTimeBonusInTimeModeOutsideVegas) {
    Contains::SetIsTimeMode(true);
    EXPECT_EQ(GamePlay::GetWinScore(500, 100), 7500);
    EXPECT_EQ(GamePlay::GetWinScore(500, 0), 700500);
    manager->ModeGamePlay = Enums::ModePlay::VegasMode;
    EXPECT_EQ(GamePlay::GetWinScore(500, 100), 500);
    manager->ModeGamePlay = Enums::ModePlay::RandomMode;
    Contains::SetIsTimeMode(false);
    EXPECT_EQ(GamePlay::GetWinScore(500, 100), 500);
}

}  // namespace
