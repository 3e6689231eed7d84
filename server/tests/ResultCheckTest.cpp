// The replay check: a proven win passes; forged moves, deals, move counts and scores do not. And
// the score bound, move kind by move kind.
#include <gtest/gtest.h>

#include "ProofFixture.h"
#include "server/ResultCheck.h"
#include "solver/Solver.h"

namespace klondike_server::testing {
namespace {

using solver::Move;
using solver::MoveKind;

// Checks submitted results against a replay of their proof, then the score bound on hand-made move
// lists. The forged cases start from the genuine New Year proof and spoil one thing, while the
// winning-deal test solves a deal on the spot to get proofs for both draw counts. Board, proof and
// record go into CheckResult together, and an empty optional means accepted.
const Board kNewYear = DailyBoard{1, 1, 2024};

UserRecord Result(long long score, double time, long long moves) {
    return UserRecord{"u", "Ann", score, time, moves};
}

TEST(ResultCheckTest, TheStoredSolutionWinsItsDay) {
    const WinProof proof = NewYearProof();
    // The length of the proof is the lowest move count that is accepted.
    const long long n = static_cast<long long>(proof.winMove.list.size());
    // The highest score itself passes, so the bound is inclusive.
    EXPECT_EQ(CheckResult(TestDeals(), kNewYear, proof, Result(NewYearHighest(250), 250, n)), std::nullopt);
    // More moves than the proof has, a low score and a long time are all acceptable.
    EXPECT_EQ(CheckResult(TestDeals(), kNewYear, proof, Result(1, 99999, n + 40)), std::nullopt);
    // 31 December of a leap year is day 366, 30 December of another year day 364.
    EXPECT_EQ(DealForBoard(TestDeals(), DailyBoard{31, 12, 2024}), "JsonData/Daily/desk1_10366");
    // The number in the name is 10000 plus the day of the year, here 365 - 1 = 364.
    EXPECT_EQ(DealForBoard(TestDeals(), DailyBoard{30, 12, 2023}), "JsonData/Daily/desk1_10364");
}

TEST(ResultCheckTest, ForgedResultsAreRefused) {
    const WinProof good = NewYearProof();
    const long long n = static_cast<long long>(good.winMove.list.size());
    const long long highest = NewYearHighest(250);
    struct Case {
        const char* what;
        Board board;
        WinProof proof;
        UserRecord record;
        const char* reason;
    };
    WinProof shortList = good;
    shortList.winMove.list.pop_back();
    WinProof wrongCard = good;
    // Alters just the first card move. Both ends get the same new card, and the modulo keeps it
    // within 0 to 51, so the step stays well formed and only the replay can expose it.
    for (solver::WinStep& step : wrongCard.winMove.list)
        if (step.from.status == static_cast<int>(solver::WinStatus::CardMove)) {
            step.from.ID = step.to.ID = (step.from.ID + 1) % 52;
            break;
        }
    WinProof otherDeal = good;
    otherDeal.deal = "JsonData/Daily/desk1_10002";
    WinProof drawThree = good;
    drawThree.draw = 3;
    // The score of 10 is far below the bound, so the cases that use it aren't refused for their
    // score. One second more lowers the time bonus from 700000 / 250 = 2800 to 700000 / 251 =
    // 2788, which puts the old highest score out of reach. The missing deal comes with no moves,
    // yet the refusal must be about the library.
    const Case cases[] = {
        {"a list that stops short of the win", kNewYear, shortList, Result(10, 250, n), "do not win"},
        {"a step that names another card", kNewYear, wrongCard, Result(10, 250, n), "do not replay"},
        {"a move count below the list", kNewYear, good, Result(10, 250, n - 1), "move count"},
        {"a score above the bound", kNewYear, good, Result(highest + 1, 250, n), "score"},
        {"the bound at a slower time", kNewYear, good, Result(highest, 251, n), "score"},
        {"another day's deal", kNewYear, otherDeal, Result(10, 250, n), "desk1_10001"},
        {"a draw-one win sent as draw three", kNewYear, drawThree, Result(10, 250, n), "replay"},
        {"a winning board's draw", WinningBoard{3, 85, 17}, good, Result(10, 250, n), "draw 3"},
        {"a winning board's deal", WinningBoard{1, 85, 17}, good, Result(10, 250, n), "winning/85/17"},
        {"a deal missing from the library", WinningBoard{1, 85, 99},
         WinProof{"TextData/winning/85/99", 1, {}}, Result(10, 250, n), "not in the deal library"},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckResult(TestDeals(), c.board, c.proof, c.record);
        // The refusal is dereferenced next, so an accepted forgery has to end the test here.
        ASSERT_TRUE(refusal.has_value()) << c.what;
        EXPECT_NE(refusal->find(c.reason), std::string::npos) << c.what << ": " << *refusal;
    }
}

TEST(ResultCheckTest, AWinningDealIsCheckedAtItsDrawCount) {
    const auto deal = TestDeals().Deal("TextData/winning/85/17");
    ASSERT_TRUE(deal);
    // The draw count must agree in the solver's rules, the proof and the board, so each one takes
    // it from this loop.
    for (int draw : {1, 3}) {
        const solver::Position start = solver::Position::FromDeal(*deal);
        const auto solved = solver::Solver::Solve(start, {solver::Rules{draw, -1}, 2'000'000, 0, true});
        // Without a solved verdict the moves would be no win to prove.
        ASSERT_EQ(solved.verdict, solver::Verdict::Solvable) << "draw " << draw;
        const auto winMove = solver::WinMove::FromMoves(start, solver::Rules{draw, -1}, solved.moves);
        ASSERT_TRUE(winMove);
        const WinProof proof{"TextData/winning/85/17", draw, *winMove};
        const long long n = static_cast<long long>(solved.moves.size());
        EXPECT_EQ(CheckResult(TestDeals(), WinningBoard{draw, 85, 17}, proof, Result(100, 300, n)),
                  std::nullopt)
            << "draw " << draw;
    }
}

// Sets the kind and the card and leaves the rest at its defaults; the card matters to the cases
// that move between piles.
Move M(MoveKind kind, int card = 0) {
    Move m;
    m.kind = kind;
    m.card = static_cast<uint8_t>(card);
    return m;
}

TEST(ResultCheckTest, TheScoreBoundFollowsTheGamesRules) {
    // Four cards to a rank, counted from 0: 48 / 4 = 12 is the king and 24 / 4 = 6 the seven.
    constexpr int kKing = 48;  // king of clubs
    constexpr int kSeven = 24;
    struct Case {
        const char* what;
        std::vector<Move> moves;
        int draw;
        double seconds;
        long long bound;
    };
    // 7000 moves at 15 points would make 105000, past the ceiling of 99999.
    const std::vector<Move> many(7000, M(MoveKind::WasteToFoundation));
    // The bonus is added after the ceiling, hence 99999 + 7000. In the recycle cases 38 is 8 + 15
    // + 15, from which draw one takes 20 and draw three 5. Time is cut to whole seconds, so 99.9
    // counts as 99 and 700000 / 99 gives 7070; half a second counts as one, which avoids dividing
    // by zero.
    const Case cases[] = {
        // Nothing scored: the undo floor of 8, plus 700000 / 100 s.
        {"no points", {M(MoveKind::Turn)}, 1, 100, 8 + 7000},
        {"waste to foundation", {M(MoveKind::WasteToFoundation)}, 1, 100, 8 + 15 + 7000},
        {"tableau to foundation", {M(MoveKind::TableauToFoundation)}, 1, 100, 8 + 10 + 7000},
        {"waste to tableau", {M(MoveKind::WasteToTableau)}, 1, 100, 8 + 5 + 7000},
        {"a seven between piles", {M(MoveKind::TableauToTableau, kSeven)}, 1, 100, 8 + 5 + 7000},
        {"a king between piles", {M(MoveKind::TableauToTableau, kKing)}, 1, 100, 8 + 7000},
        {"a card off a foundation",
         {M(MoveKind::WasteToFoundation), M(MoveKind::FoundationToTableau)},
         1,
         100,
         8 + 15 - 10 + 7000},
        {"recycle in draw one",
         {M(MoveKind::WasteToFoundation), M(MoveKind::WasteToFoundation), M(MoveKind::Recycle)},
         1,
         100,
         38 - 20 + 7000},
        {"recycle in draw three",
         {M(MoveKind::WasteToFoundation), M(MoveKind::WasteToFoundation), M(MoveKind::Recycle)},
         3,
         100,
         38 - 5 + 7000},
        {"the score's ceiling", many, 1, 100, 99999 + 7000},
        {"whole seconds of the time", {M(MoveKind::Turn)}, 1, 99.9, 8 + 7070},
        {"under a second", {M(MoveKind::Turn)}, 1, 0.5, 8 + 700000},
    };
    for (const Case& c : cases) EXPECT_EQ(HighestScore(c.moves, c.draw, c.seconds), c.bound) << c.what;
}

}  // namespace
}  // namespace klondike_server::testing
