// Undo on a real table: every kind of move comes back exactly (cards, faces, order), its points
// are taken back and the undo costs two points and one move; the history keeps 100 steps (the
// rewind reaches further); a restart in the middle of an undo leaves undo usable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/FlowTable.h"

namespace {

using Pile = Enums::CardPlayingEnums;

// Makes moves on a table arranged from a fixed position, undoes them, and compares a snapshot of
// the table with the one taken earlier. Base gives a position where many kinds of move are legal,
// and UndoEveryMove runs an indexed list of moves over it through one shared test body. The other
// tests turn the stock to check the history limit, the rewind, the score floor, refused undos and
// a restart in the middle of an undo. Moves and undos need stepped frames to finish, so a snapshot
// is taken only after the table has had time to settle.
class UndoSystemTest : public FlowTable {
protected:
    // The holder names count from one while piles counts from zero: holderTwo is piles[1], the 9C
    // that takes 8H or 8D, and holderSix is piles[5], left empty for a king. The last card of a
    // list is the one in play, so the waste offers 2S for the AS foundation.
    static TablePosition Base() {
        TablePosition t;
        t.piles = {{"#?", "8H"}, {"#?", "9C"}, {"#?", "JD", "10S", "9H"}, {"#?", "QC"}, {"#?", "KH"},
                   {},           {"#?", "4S"}};
        t.foundations = {{"AS"}, {"AD"}, {"AH", "2H", "3H"}, {}};
        t.stock = {"5C", "6H", "5D", "6C"};
        t.waste = {"7C", "2S"};
        return t;
    }
    // Waits until the undo has finished. Tests that need to look at a running undo call UndoState
    // directly instead.
    void Undo() {
        undo->UndoState();
        Settle();
    }
};

// tweak edits the position before it is arranged; action then makes the move under test and must
// record exactly one undo step, because the shared test body expects a group count of 1.
struct UndoCase {
    const char* name;
    std::function<void(TablePosition&)> tweak;
    std::function<void(UndoSystemTest&)> action;
    bool threeCards = false;
    // Points the move cost that undo does not give back (the recycle penalty).
    int kept = 0;
};

// The test parameter is an index into Cases(), which builds the list afresh on each call, so the
// order and length must be the same every time.
class UndoEveryMove : public UndoSystemTest, public ::testing::WithParamInterface<int> {
public:
    static std::vector<UndoCase> Cases() {
        auto none = [](TablePosition&) {};
        return {
            {"waste to tableau",
             [](TablePosition& t) {
                 t.waste = {"7C", "8D"};
             },
             [](UndoSystemTest& f) {
                 EXPECT_TRUE(f.helper->DoCheckOnPlayingCards(f.Card("8D"), Pile::holderTwo));
             }},
            {"waste to foundation", none,
             [](UndoSystemTest& f) {
                 EXPECT_TRUE(f.helper->DoUpdateResultRegions(f.Card("2S"), true));
                 // The foundation move is followed by a separate update of the place the card
                 // left: RefreshCards for the waste here, UnlockLastCards for a tableau pile
                 // below.
                 f.stock->RefreshCards();
             }},
            {"tableau to tableau, exposing a card", none,
             [](UndoSystemTest& f) {
                 EXPECT_TRUE(f.helper->DoCheckOnPlayingCards(f.Card("8H"), Pile::holderTwo));
             }},
            {"a run of three", none,
             [](UndoSystemTest& f) {
                 // Moving JD takes 10S and 9H along, yet the three cards must form a single undo
                 // step.
                 EXPECT_TRUE(f.helper->DoCheckOnPlayingCards(f.Card("JD"), Pile::holderFour));
             }},
            {"a king to the empty pile", none,
             [](UndoSystemTest& f) {
                 EXPECT_TRUE(f.helper->DoCheckOnPlayingCards(f.Card("KH"), Pile::holderSix));
             }},
            {"tableau to foundation, exposing a card",
             [](TablePosition& t) {
                 t.piles[6] = {"#?", "2D"};
             },
             [](UndoSystemTest& f) {
                 EXPECT_TRUE(f.helper->DoUpdateResultRegions(f.Card("2D"), false));
                 f.tableau->UnlockLastCards();
             }},
            {"foundation to tableau", none,
             [](UndoSystemTest& f) {
                 EXPECT_TRUE(f.helper->DoCheckOnPlayingCards(f.Card("3H"), Pile::holderSeven));
             }},
            {"one-card turn", none, [](UndoSystemTest& f) { f.stock->DoShowingLockedCards(); }},
            {"three-card turn", none, [](UndoSystemTest& f) { f.stock->DoShowingLockedCards(); }, true},
            {"recycle, one card",
             [](TablePosition& t) {
                 // An empty stock makes the same call recycle the waste instead of turning a card.
                 // Clearing it also keeps 6C and 5D from being on the table twice.
                 t.stock.clear();
                 t.waste = {"7C", "6C", "5D", "2S"};
             },
             [](UndoSystemTest& f) { f.stock->DoShowingLockedCards(); }, false, 20},
            {"recycle, three cards",
             [](TablePosition& t) {
                 t.stock.clear();
                 t.waste = {"7C", "6C", "5D", "2S"};
             },
             [](UndoSystemTest& f) { f.stock->DoShowingLockedCards(); }, true, 5},
        };
    }
};

TEST_P(UndoEveryMove, RestoresTheTableAndTakesThePointsBack) {
    const UndoCase c = Cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    SetDrawThree(c.threeCards);
    TablePosition t = Base();
    c.tweak(t);
    Arrange(t);
    // Starting at 50 keeps the result clear of the floor at zero, which would hide a wrong cost.
    // The one-card recycle ends at 50 - 20 - 2 = 28, the three-card one at 50 - 5 - 2 = 43.
    Contains::Score = 50;
    Contains::Moves = 3;
    const std::string before = Snapshot();
    const size_t locked = play->CardLocked.size();

    c.action(*this);
    Settle();
    // Without this check a move that did nothing would pass, since the table would match the first
    // snapshot anyway.
    ASSERT_NE(Snapshot(), before);
    const int moves = Contains::Moves;
    EXPECT_EQ(undo->GroupCount(), 1);
    EXPECT_TRUE(undoButton);

    Undo();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Contains::Score, 50 - c.kept - UndoSystem::kUndoCost);
    // Undo does not give the move back; it counts as one more on top of the moves read after the
    // action.
    EXPECT_EQ(Contains::Moves, moves + 1);
    EXPECT_EQ(play->CardLocked.size(), locked);
    EXPECT_EQ(undo->GroupCount(), 0);
    EXPECT_FALSE(undoButton);
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Playing);
    EXPECT_TRUE(undo->IsReadyUndo);
    EXPECT_EQ(undo->undoCount, 1);
}

INSTANTIATE_TEST_SUITE_P(MoveKinds, UndoEveryMove,
                         ::testing::Range(0, static_cast<int>(UndoEveryMove::Cases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names may hold only letters, digits and underscores, so each
                             // other character becomes an underscore: "a run of three" turns into
                             // a_run_of_three. The results must stay distinct.
                             std::string name = UndoEveryMove::Cases()[static_cast<size_t>(info.param)].name;
                             std::string out;
                             for (char ch : name)
                                 out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return out;
                         });

TEST_F(UndoSystemTest, AThreeCardTurnUndoneTurnsTheSameCardsAgain) {
    SetDrawThree(true);
    Arrange(Base());
    stock->DoShowingLockedCards();
    Settle();
    const std::string turned = Snapshot();
    Undo();
    // Turning again shows whether undo put the cards back on the stock in their old order; a wrong
    // order would give a different snapshot.
    stock->DoShowingLockedCards();
    Settle();
    EXPECT_EQ(Snapshot(), turned);
}

TEST_F(UndoSystemTest, OnlyTheLastHundredStepsAreKept) {
    TablePosition t;
    t.piles = {{"#?", "9C"}, {"#?", "9S"}, {"#?", "9H"}, {"#?", "9D"},
               {"#?", "KC"}, {"#?", "KS"}, {"#?", "KH"}};
    t.stock = {"2C", "3C", "4C", "5C", "6C", "7C", "2D", "3D", "4D", "5D"};
    Arrange(t);
    stock->DoShowingLockedCards();
    Settle();
    const std::string afterFirst = Snapshot();
    // Makes 100 more turns, 101 in all. Ten stock cards run out long before that, so the history
    // holds recycles as well as turns.
    for (int i = 1; i < 101; ++i) {
        stock->DoShowingLockedCards();
        Step(FramesFor(0.35));
    }
    EXPECT_EQ(undo->GroupCount(), 100);
    for (int i = 0; i < 100; ++i) Undo();
    EXPECT_EQ(undo->GroupCount(), 0);
    EXPECT_FALSE(undoButton);
    // The oldest of the 101 steps was dropped, so 100 undos lead back to the table after the first
    // turn, not to the start.
    EXPECT_EQ(Snapshot(), afterFirst);
    const int moves = Contains::Moves;
    // With an empty history the call must change nothing: no move is counted and undoCount stays
    // at 100.
    Undo();
    EXPECT_EQ(Contains::Moves, moves);
    EXPECT_EQ(undo->undoCount, 100);
}

// The rewind to the last winnable position reaches the steps pushed out of the button's 100, each
// undone and counted as the button's undo; those before the depth it was told to keep are gone.
TEST_F(UndoSystemTest, TheRewindReachesPastTheHundredStepsOfTheUndoButton) {
    TablePosition t;
    t.piles = {{"#?", "9C"}, {"#?", "9S"}, {"#?", "9H"}, {"#?", "9D"},
               {"#?", "KC"}, {"#?", "KS"}, {"#?", "KH"}};
    t.stock = {"2C", "3C", "4C", "5C", "6C", "7C", "2D", "3D", "4D", "5D"};
    Arrange(t);
    const std::string start = Snapshot();
    stock->DoShowingLockedCards();
    Settle();
    const std::string afterFirst = Snapshot();
    for (int i = 1; i < 103; ++i) {
        stock->DoShowingLockedCards();
        Step(FramesFor(0.35));
    }
    EXPECT_EQ(undo->GroupCount(), 100);
    // Depth counts all 103 turns, while GroupCount stops at the button's 100. Forgetting what lies
    // before depth 1 leaves 103 - 1 = 102 steps to rewind.
    EXPECT_EQ(undo->Depth(), 103);
    undo->ForgetBefore(1);
    EXPECT_EQ(undo->RewindableSteps(), 102);
    for (int i = 0; i < 102; ++i) {
        ASSERT_TRUE(undo->RewindState()) << "step " << i;
        Settle();
    }
    EXPECT_EQ(Snapshot(), afterFirst);
    EXPECT_EQ(undo->undoCount, 102);
    // The first turn was forgotten: nothing takes it back.
    EXPECT_FALSE(undo->RewindState());
    EXPECT_NE(Snapshot(), start);
}

TEST_F(UndoSystemTest, TheUndoCostKeepsTheScoreAtZeroOutsideVegasOnly) {
    Arrange(Base());
    // Turning a card earns nothing, so the undo would bring 1 down to -1 and is held at 0. Vegas
    // has no such floor: -52 becomes -54.
    Contains::Score = 1;
    stock->DoShowingLockedCards();
    Settle();
    Undo();
    EXPECT_EQ(Contains::Score, 0);

    manager->ModeGamePlay = Enums::ModePlay::VegasMode;
    Contains::Score = -52;
    stock->DoShowingLockedCards();
    Settle();
    Undo();
    EXPECT_EQ(Contains::Score, -54);
}

TEST_F(UndoSystemTest, UndoIsRefusedWhileOneRunsAndAfterTheDealEnds) {
    Arrange(Base());
    stock->DoShowingLockedCards();
    Settle();
    stock->DoShowingLockedCards();
    Settle();
    undo->UndoState();
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Waiting);
    // Called before any frame is stepped, so the first undo is still running. Only one of the two
    // recorded steps may be taken back.
    undo->UndoState();
    EXPECT_EQ(undo->undoCount, 1);
    Settle();
    EXPECT_EQ(undo->GroupCount(), 1);

    manager->stateGame = Enums::StateGame::GameOver;
    undo->UndoState();
    Settle();
    EXPECT_EQ(undo->GroupCount(), 1);
}

TEST_F(UndoSystemTest, ARestartDuringAnUndoLeavesUndoReady) {
    Arrange(Base());
    stock->DoShowingLockedCards();
    Settle();
    undo->UndoState();
    ASSERT_FALSE(undo->IsReadyUndo);
    play->RetartAllgame();
    // Checked before any frame runs: the restart itself must reset the flag and empty the history,
    // without waiting for the interrupted undo to finish.
    EXPECT_TRUE(undo->IsReadyUndo);
    EXPECT_EQ(undo->GroupCount(), 0);
    ASSERT_TRUE(UntilPlaying());

    stock->DoShowingLockedCards();
    Settle();
    const int moves = Contains::Moves;
    Undo();
    EXPECT_EQ(Contains::Moves, moves + 1);
    EXPECT_EQ(undo->GroupCount(), 0);
}

}  // namespace
