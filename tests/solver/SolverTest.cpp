// The solver on hand-built positions whose answer is known, on random deals whose solutions must
// replay, and on positions taken from the middle of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>

#include "solver/Board.h"
#include "solver/DealShuffle.h"
#include "solver/Replay.h"
#include "solver/Search.h"
#include "solver/SolutionShortener.h"
#include "solver/Solver.h"
#include "solver/WinMove.h"

namespace solver {
namespace {

constexpr int kClubs = 0, kHearts = 1, kDiamonds = 2, kSpades = 3;

uint8_t C(int rank, int suit) {
    return static_cast<uint8_t>(MakeCard(rank, suit));
}

// Foundations holding each suit up to the given rank, one suit per slot.
Position WithFoundations(int clubs, int hearts, int diamonds, int spades) {
    Position p;
    const int up[4] = {clubs, hearts, diamonds, spades};
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= up[suit]; ++rank) p.foundations[suit].push_back(C(rank, suit));
    return p;
}

SolveOptions Draw(int draw, int maxRecycles = -1) {
    SolveOptions options;
    options.rules = Rules{draw, maxRecycles};
    options.maxStates = 2'000'000;
    return options;
}

// Each deal is won, and its solution replays.
void ExpectWon(std::initializer_list<uint64_t> seeds, const SolveOptions& options) {
    for (uint64_t seed : seeds) {
        const Position start = Position::FromDeal(DealShuffle::Deal(seed));
        SolveResult r = Solver::Solve(start, options);
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "seed " << seed;
        EXPECT_EQ(Verify(start, options.rules, r.moves), std::nullopt) << "seed " << seed;
    }
}

TEST(Solver, OneMoveFromWonIsSolvedInOneMove) {
    Position p = WithFoundations(13, 13, 13, 12);
    p.tableau[4] = {C(13, kSpades)};
    SolveResult r = Solver::Solve(p, Draw(1));
    ASSERT_EQ(r.verdict, Verdict::Solvable);
    ASSERT_EQ(r.moves.size(), 1u);
    EXPECT_EQ(r.moves[0].kind, MoveKind::TableauToFoundation);
    EXPECT_EQ(r.moves[0].from, 4);
    EXPECT_EQ(r.moves[0].to, 3);
}

TEST(Solver, FoundationCardsComeDownToFreeABuriedAce) {
    // 2♣ covers the face-down A♣ and needs a red three, which is up. The only way: K♣ from the
    // stock to an empty pile, then a chain of hearts brought down between the black cards, until
    // 3♥ can carry the two.
    Position p = WithFoundations(0, 13, 13, 13);
    p.tableau[0] = {C(1, kClubs), C(2, kClubs)};
    p.faceDown[0] = 1;
    for (int rank = 3; rank <= 13; ++rank) p.stock.push_back(C(rank, kClubs));
    for (int draw : {1, 3}) {
        SolveResult r = Solver::Solve(p, Draw(draw));
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "draw " << draw;
        EXPECT_EQ(Verify(p, Draw(draw).rules, r.moves), std::nullopt);
    }
}

TEST(Solver, NeedsACardBackFromTheFoundation) {
    // 4♥ covers 3♥ and needs a black five; both are up, so 5♣ must come down onto 6♦ first.
    Position p = WithFoundations(5, 2, 5, 13);
    p.tableau[0] = {C(3, kHearts), C(4, kHearts)};
    p.faceDown[0] = 1;
    p.tableau[1] = {C(6, kDiamonds)};
    for (int rank = 6; rank <= 13; ++rank) p.stock.push_back(C(rank, kClubs));
    for (int rank = 5; rank <= 13; ++rank) p.stock.push_back(C(rank, kHearts));
    for (int rank = 7; rank <= 13; ++rank) p.stock.push_back(C(rank, kDiamonds));
    for (int draw : {1, 3}) {
        SolveResult r = Solver::Solve(p, Draw(draw));
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "draw " << draw;
        EXPECT_EQ(Verify(p, Draw(draw).rules, r.moves), std::nullopt);
        EXPECT_TRUE(std::any_of(r.moves.begin(), r.moves.end(),
                                [](const Move& m) { return m.kind == MoveKind::FoundationToTableau; }));
    }
}

// Winnable positions built so that each needs a move a pruning rule might wrongly cut away; a
// rule that is too eager calls one of them lost.
TEST(Solver, CardPutUpFromAFaceUpCardComesBackToCarryOne) {
    // 5♠ fits its foundation and lies on the face-up 6♦. 4♥ covers 3♦ and 2♥, 4♦ covers 3♥ and
    // 2♦, so neither can go up before the other has moved, and both need a black five: 5♠, and 5♣
    // from the foundation onto 6♥. The win needs a card down from the foundation (the restricted
    // search has none) and 5♠ on 6♦ to carry one of the fours (a search that sends it up because
    // it fits has to bring it back down and keep it there).
    Position p = WithFoundations(5, 1, 1, 4);
    p.tableau[0] = {C(2, kHearts), C(3, kDiamonds), C(4, kHearts)};
    p.faceDown[0] = 2;
    p.tableau[1] = {C(6, kDiamonds), C(5, kSpades)};
    p.tableau[2] = {C(2, kDiamonds), C(3, kHearts), C(4, kDiamonds)};
    p.faceDown[2] = 2;
    p.tableau[3] = {C(6, kHearts)};
    for (int rank = 6; rank <= 13; ++rank) p.stock.push_back(C(rank, kClubs));
    p.stock.push_back(C(5, kHearts));
    for (int rank = 7; rank <= 13; ++rank) p.stock.push_back(C(rank, kHearts));
    p.stock.push_back(C(5, kDiamonds));
    for (int rank = 7; rank <= 13; ++rank) p.stock.push_back(C(rank, kDiamonds));
    for (int rank = 6; rank <= 13; ++rank) p.stock.push_back(C(rank, kSpades));
    for (int draw : {1, 3}) {
        SolveResult r = Solver::Solve(p, Draw(draw));
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "draw " << draw;
        EXPECT_EQ(Verify(p, Draw(draw).rules, r.moves), std::nullopt);
    }
}

TEST(Solver, PruningKeepsTheOnlyWin) {
    struct Case {
        const char* name;
        Position position;
    };
    std::vector<Case> cases;
    {
        // 4♥ covers the face-down 3♥ and can only go onto 5♣, which lies under 6♣ on the
        // foundation; no pile can ever be emptied for K♥ (every other card is stuck). 6♣ has to
        // come down onto 7♦ with nothing ever laid on it, just to free 5♣: the red fives that
        // could lie on it are both face down.
        Position p = WithFoundations(6, 2, 4, 13);
        p.tableau[0] = {C(3, kHearts), C(4, kHearts)};
        p.faceDown[0] = 1;
        p.tableau[1] = {C(7, kDiamonds)};
        p.tableau[2] = {C(6, kDiamonds)};
        p.tableau[3] = {C(5, kDiamonds), C(5, kHearts), C(13, kHearts)};
        p.faceDown[3] = 2;
        p.tableau[4] = {C(13, kDiamonds)};
        p.tableau[5] = {C(13, kClubs)};
        p.tableau[6] = {C(7, kClubs), C(8, kClubs), C(11, kClubs), C(10, kDiamonds)};
        p.faceDown[6] = 3;
        p.stock = {C(9, kClubs), C(10, kClubs), C(12, kClubs)};
        for (int rank = 6; rank <= 12; ++rank) p.stock.push_back(C(rank, kHearts));
        for (int rank : {8, 9, 11, 12}) p.stock.push_back(C(rank, kDiamonds));
        cases.push_back({"a foundation card comes down to free the one beneath it", p});
    }
    {
        // 5♠ covers the face-down 3♠ and can only go onto 6♥, under 5♣; the other red six and
        // both black sevens (which could take 6♥ with 5♣) are face down. So 5♣ must go up,
        // though not safe (3♠ is out) and though 6♣ cannot follow: only so that its twin can
        // take its place.
        Position p = WithFoundations(4, 4, 5, 2);
        p.tableau[0] = {C(6, kClubs),    C(7, kClubs),  C(7, kSpades),
                        C(6, kDiamonds), C(6, kHearts), C(5, kClubs)};
        p.faceDown[0] = 4;
        p.tableau[1] = {C(5, kHearts), C(4, kSpades), C(3, kSpades), C(5, kSpades)};
        p.faceDown[1] = 3;
        p.stock = {C(6, kSpades), C(7, kHearts), C(7, kDiamonds)};
        for (int rank = 8; rank <= 13; ++rank)
            for (int suit = 0; suit < 4; ++suit) p.stock.push_back(C(rank, suit));
        cases.push_back({"an unsafe card goes up so that its twin can take its place", p});
    }
    {
        // 6♥ covers the face-down 4♠ and both black sevens lie under it: it can only go up, after
        // 5♥, which has to leave the stock for the foundation although it is not safe.
        Position p = WithFoundations(4, 4, 4, 3);
        p.tableau[0] = {C(7, kClubs), C(7, kSpades), C(4, kSpades), C(6, kHearts)};
        p.faceDown[0] = 3;
        p.stock = {C(5, kHearts)};
        for (int suit : {kClubs, kDiamonds, kSpades}) p.stock.push_back(C(5, suit));
        for (int suit : {kClubs, kDiamonds, kSpades}) p.stock.push_back(C(6, suit));
        for (int suit : {kHearts, kDiamonds}) p.stock.push_back(C(7, suit));
        for (int rank = 8; rank <= 13; ++rank)
            for (int suit = 0; suit < 4; ++suit) p.stock.push_back(C(rank, suit));
        cases.push_back({"an unsafe stock card goes up for the next card of its suit", p});
    }
    {
        // 9♠ has to go up to uncover 7♥, and 8♥ lies on it: 8♥ can only go onto 9♣ (no red ten
        // can come out: every black king is face down), so the run is split for 9♠ to go up.
        Position p = WithFoundations(8, 6, 13, 8);
        p.tableau[0] = {C(13, kClubs), C(13, kSpades), C(13, kHearts),
                        C(7, kHearts), C(9, kSpades),  C(8, kHearts)};
        p.faceDown[0] = 4;
        p.tableau[1] = {C(9, kClubs)};
        for (int suit : {kHearts, kClubs, kSpades})
            for (int rank = suit == kHearts ? 9 : 10; rank <= 12; ++rank) p.stock.push_back(C(rank, suit));
        cases.push_back({"a run is split off a card that has to go up", p});
    }
    for (const Case& c : cases) {
        ASSERT_EQ(c.position.Validate(), std::nullopt) << c.name;
        for (int draw : {1, 3}) {
            SolveResult r = Solver::Solve(c.position, Draw(draw));
            ASSERT_EQ(r.verdict, Verdict::Solvable) << c.name << ", draw " << draw;
            EXPECT_EQ(Verify(c.position, Draw(draw).rules, r.moves), std::nullopt) << c.name;
        }
    }
}

TEST(Solver, StockGroupingAndPassLimits) {
    // Only clubs are out, all in the stock (first turned first).
    struct Case {
        const char* name;
        std::vector<int> clubs;  // ranks in turning order
        int draw;
        int maxRecycles;
        Verdict expected;
    };
    const Case cases[] = {
        // Draw three shows A♣ first; 2♣ then only surfaces after a recycle regroups the cards.
        {"needs one recycle, has none", {5, 4, 1, 2, 3}, 3, 0, Verdict::Unsolvable},
        {"needs one recycle, has one", {5, 4, 1, 2, 3}, 3, 1, Verdict::Solvable},
        {"needs one recycle, unlimited", {5, 4, 1, 2, 3}, 3, -1, Verdict::Solvable},
        {"draw one needs no recycle", {5, 4, 1, 2, 3}, 1, 0, Verdict::Solvable},
        // 2♣ and 3♣ always come up in the same group of three, 3♣ on top: never playable.
        {"fixed groups lock a card", {2, 3, 1}, 3, -1, Verdict::Unsolvable},
        {"draw one, the same cards, no recycle", {2, 3, 1}, 1, 0, Verdict::Unsolvable},
        {"draw one, the same cards, one recycle", {2, 3, 1}, 1, 1, Verdict::Solvable},
    };
    for (const Case& c : cases) {
        Position p = WithFoundations(0, 13, 13, 13);
        for (int rank : c.clubs) p.stock.push_back(C(rank, kClubs));
        for (int rank = static_cast<int>(c.clubs.size()) + 1; rank <= 13; ++rank)
            p.tableau[rank % 7].push_back(C(rank, kClubs));
        // The higher clubs sit alone on piles, face up: any order of them is fine once the low ones are up.
        for (auto& pile : p.tableau) std::sort(pile.begin(), pile.end(), std::greater<>());
        for (int i = 0; i < kPileCount; ++i)
            if (p.tableau[i].size() > 1) p.faceDown[i] = static_cast<uint8_t>(p.tableau[i].size() - 1);
        ASSERT_EQ(p.Validate(), std::nullopt) << c.name;
        SolveResult r = Solver::Solve(p, Draw(c.draw, c.maxRecycles));
        EXPECT_EQ(r.verdict, c.expected) << c.name;
        if (r.verdict == Verdict::Solvable) {
            EXPECT_EQ(Verify(p, Draw(c.draw, c.maxRecycles).rules, r.moves), std::nullopt) << c.name;
        }
    }
}

TEST(Solver, RandomDealSolutionsReplayAndRoundTripThroughWinMove) {
    int solved = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        for (int draw : {1, 3}) {
            const Position start = Position::FromDeal(DealShuffle::Deal(seed));
            SolveOptions options = Draw(draw);
            options.maxStates = 200'000;
            options.shorten = seed % 2 == 0;  // shortened solutions must replay just the same
            SolveResult r = Solver::Solve(start, options);
            ASSERT_NE(r.verdict, Verdict::Invalid) << r.error;
            if (r.verdict != Verdict::Solvable) continue;
            ++solved;
            ASSERT_EQ(Verify(start, Draw(draw).rules, r.moves), std::nullopt)
                << "seed " << seed << " draw " << draw;
            auto winMove = WinMove::FromMoves(start, Draw(draw).rules, r.moves);
            ASSERT_TRUE(winMove.has_value());
            ASSERT_EQ(winMove->list.size(), r.moves.size());
            std::vector<Move> back;
            ASSERT_EQ(winMove->ToMoves(start, Draw(draw).rules, back), std::nullopt);
            EXPECT_EQ(back, r.moves) << "seed " << seed << " draw " << draw;
        }
    }
    EXPECT_GT(solved, 50);  // most random deals are winnable; far fewer means the search is broken
}

TEST(Solver, WinsBehindABadFirstChoiceAreFoundEarly) {
    // The depth-first searches alone need 12 M to 120 M positions for these wins (a wrong choice
    // near the root is searched out first); the beam search finds them within a million.
    struct Case {
        int draw;
        uint64_t seed;
    };
    // 1 000 737 in draw one is found by a restart of the complete search with the moves in
    // another order (the first order needs 10.8 M positions, the beam search finds nothing).
    for (const Case& c : {Case{1, 70}, Case{1, 132}, Case{3, 25}, Case{3, 77}, Case{1, 1'000'737}}) {
        const Position start = Position::FromDeal(DealShuffle::Deal(c.seed));
        SolveOptions options = Draw(c.draw);
        options.maxStates = 1'000'000;
        SolveResult r = Solver::Solve(start, options);
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "seed " << c.seed << " draw " << c.draw;
        EXPECT_EQ(Verify(start, options.rules, r.moves), std::nullopt) << "seed " << c.seed;
        SolveResult again = Solver::Solve(start, options);
        EXPECT_EQ(again.states, r.states);
        EXPECT_EQ(again.moves, r.moves);
    }
}

TEST(Solver, AWinOfTheCompleteSearchIsNotHeldUpByTheRestrictedOne) {
    // The restricted search takes the first turn and finds no win here; the complete search
    // wins within a few hundred positions once its turn comes. A long first turn (it was 10 000
    // positions) made each of these take twenty times the positions it needs.
    struct Case {
        int draw;
        uint64_t seed;
    };
    for (const Case& c : {Case{1, 1'000'004}, Case{1, 1'000'092}, Case{3, 1'000'003}, Case{3, 1'000'020}}) {
        const Position start = Position::FromDeal(DealShuffle::Deal(c.seed));
        SolveResult r = Solver::Solve(start, Draw(c.draw));
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "seed " << c.seed << " draw " << c.draw;
        EXPECT_LT(r.states, 2'000u) << "seed " << c.seed << " draw " << c.draw;
        EXPECT_EQ(Verify(start, Draw(c.draw).rules, r.moves), std::nullopt) << "seed " << c.seed;
    }
}

TEST(Solver, DealsLostInDrawOneAreLostUnderEveryRule) {
    // Seed 796 is lost in draw one; proving that in draw three directly takes tens of millions of
    // positions, while draw one with unlimited passes, which can play every line of the other
    // rules, proves it in a few hundred thousand.
    const Position start = Position::FromDeal(DealShuffle::Deal(796));
    for (const Rules& rules : {Rules{3, -1}, Rules::Vegas(3), Rules::Vegas(1)}) {
        SolveOptions options = Draw(rules.draw, rules.maxRecycles);
        EXPECT_EQ(Solver::Solve(start, options).verdict, Verdict::Unsolvable)
            << "draw " << rules.draw << " recycles " << rules.maxRecycles;
    }
}

TEST(Solver, ALongChainOfCardsWaitingForEachOtherIsLostWithoutSearch) {
    // 2♥ lies under T♠, which needs a red jack: J♥ carries T♣ and J♦ lies under 2♥ itself. T♣
    // can only go onto J♦ or up, and clubs wait for 5♣, face down under T♦; T♦ needs a black
    // jack: J♣ carries T♥ (hearts wait for 2♥) and J♠ is at the bottom under 2♥. Every way
    // round comes back to 2♥, six cards on; the position is lost at the root.
    Position p = WithFoundations(3, 0, 2, 5);
    p.tableau[0] = {C(13, kDiamonds), C(12, kClubs), C(11, kHearts), C(10, kClubs),  C(9, kDiamonds),
                    C(8, kSpades),    C(7, kHearts), C(6, kClubs),   C(5, kDiamonds)};
    p.tableau[1] = {C(7, kDiamonds)};
    p.tableau[2] = {C(13, kSpades), C(12, kHearts),  C(11, kClubs), C(10, kHearts),
                    C(9, kClubs),   C(8, kDiamonds), C(7, kSpades), C(6, kHearts)};
    p.tableau[3] = {C(5, kClubs),  C(6, kDiamonds), C(10, kDiamonds),
                    C(9, kSpades), C(8, kHearts),   C(7, kClubs)};
    p.faceDown[3] = 2;
    p.tableau[4] = {C(3, kHearts), C(6, kSpades), C(1, kHearts), C(4, kDiamonds)};
    p.faceDown[4] = 3;
    p.tableau[5] = {C(13, kHearts), C(12, kSpades)};
    p.tableau[6] = {C(11, kSpades), C(11, kDiamonds), C(3, kDiamonds), C(12, kDiamonds),
                    C(2, kHearts),  C(10, kSpades),   C(9, kHearts),   C(8, kClubs)};
    p.faceDown[6] = 5;
    p.stock = {C(4, kHearts), C(5, kHearts), C(4, kClubs), C(13, kClubs)};
    ASSERT_EQ(p.Validate(), std::nullopt);
    for (int draw : {1, 3}) {
        SolveResult r = Solver::Solve(p, Draw(draw));
        EXPECT_EQ(r.verdict, Verdict::Unsolvable) << "draw " << draw;
        EXPECT_LE(r.states, 1u) << "draw " << draw;
    }
}

TEST(Solver, StockCardsThatNeverComeIntoReachMakeADeadEnd) {
    // Seed 514 is lost in draw three though won in draw one. Knowing which stock cards can still
    // come into reach, the dead-end check cuts its lines short; counting every stock card as in
    // reach, the search takes more than two million positions to prove it lost.
    const Position start = Position::FromDeal(DealShuffle::Deal(514));
    SolveOptions options = Draw(3);
    options.maxStates = 300'000;
    EXPECT_EQ(Solver::Solve(start, options).verdict, Verdict::Unsolvable);
}

TEST(Solver, ARunOnEitherTwinIsOnePositionThatCanStillUncoverEither) {
    // A run on one of two twins, the other uncovered, is held as one position with the run on the
    // other twin. These deals are won only by uncovering the twin the run first lay on: if the
    // split that moves it over were taken for a position already seen, they would read as lost.
    ExpectWon({54, 597}, Draw(3));
    // Seed 800 is lost in draw three. Holding every run on either twin as one position, the search
    // proves it within 100 000 positions; apart, it takes over 300 000.
    SolveOptions options = Draw(3);
    options.maxStates = 100'000;
    EXPECT_EQ(Solver::Solve(Position::FromDeal(DealShuffle::Deal(800)), options).verdict,
              Verdict::Unsolvable);
}

TEST(Solver, ACardThatFitsOnAFaceUpCardIsOnePositionWithItUp) {
    // Such a card could come straight back down, so the search keeps only the position with it up,
    // and holds cards brought down there for the moves that need them. Seeds 190 and 413 are lost
    // in draw one: so the search proves them within 80 000 positions; with both positions kept,
    // it takes over 130 000.
    for (int seed : {190, 413}) {
        SolveOptions options = Draw(1);
        options.maxStates = 80'000;
        EXPECT_EQ(Solver::Solve(Position::FromDeal(DealShuffle::Deal(seed)), options).verdict,
                  Verdict::Unsolvable)
            << "seed " << seed;
    }
}

TEST(Solver, StockCardsThatFitGoUpAtOnceOnlyWhenTheCardBelowNeverComesDown) {
    // In draw one a stock card that fits its foundation is put up at once when nothing could need
    // the card below it back in the tableau. Put up whenever it fits, these deals read as lost:
    // each win brings the card below down while the one above waits in the stock.
    ExpectWon({220, 740}, Draw(1));
}

TEST(Solver, SameInputSameAnswer) {
    const Position start = Position::FromDeal(DealShuffle::Deal(12));
    SolveResult a = Solver::Solve(start, Draw(3));
    SolveResult b = Solver::Solve(start, Draw(3));
    EXPECT_EQ(a.verdict, b.verdict);
    EXPECT_EQ(a.states, b.states);
    EXPECT_EQ(a.moves, b.moves);
}

TEST(Solver, SolvesFromTheMiddleOfAGame) {
    // Play part of a known win, then ask again from there: stock position, waste, turned-up
    // cards and foundations all come from the game.
    for (uint64_t seed : {3u, 8u, 21u}) {
        const Position start = Position::FromDeal(DealShuffle::Deal(seed));
        SolveResult full = Solver::Solve(start, Draw(3));
        if (full.verdict != Verdict::Solvable) continue;
        Board board(start, Draw(3).rules);
        for (size_t i = 0; i < full.moves.size() / 2; ++i)
            ASSERT_EQ(board.Apply(full.moves[i]), std::nullopt);
        const Position middle = board.GetPosition();
        SolveResult r = Solver::Solve(middle, Draw(3));
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "seed " << seed;
        EXPECT_EQ(Verify(middle, Draw(3).rules, r.moves), std::nullopt);
    }
}

TEST(Solver, RefusesPositionsThatAreNotATable) {
    Position duplicate = WithFoundations(13, 13, 13, 12);
    duplicate.tableau[0] = {C(12, kSpades)};
    EXPECT_EQ(Solver::Solve(duplicate, Draw(1)).verdict, Verdict::Invalid);

    Position badRun = WithFoundations(13, 13, 11, 13);
    badRun.tableau[0] = {C(12, kDiamonds), C(13, kDiamonds)};  // face up, not a descending run
    EXPECT_EQ(Solver::Solve(badRun, Draw(1)).verdict, Verdict::Invalid);

    SolveOptions drawTwo = Draw(1);
    drawTwo.rules.draw = 2;
    EXPECT_EQ(Solver::Solve(Position::FromDeal(DealShuffle::Deal(1)), drawTwo).verdict, Verdict::Invalid);
}

TEST(Solver, StateBudgetGivesUndecided) {
    SolveOptions tiny = Draw(1);
    tiny.maxStates = 5;
    // Seed 3 needs far more than five positions.
    EXPECT_EQ(Solver::Solve(Position::FromDeal(DealShuffle::Deal(3)), tiny).verdict, Verdict::Undecided);
}

TEST(Solver, HardDrawThreeDealsAreDecidedWithinTheDefaultBudget) {
    // Two deals that stayed undecided within 16 million positions: the first is lost after about
    // 18 M (the complete search has to run out of moves); the second took 26 M before the
    // restarts tried any kind of move first, and one of them now wins it at once.
    const DeskCode lost = {42, 15, 4,  17, 7,  2,  3,  22, 37, 21, 24, 25, 32, 45, 34, 50, 19, 11,
                           39, 47, 44, 28, 12, 41, 1,  5,  49, 35, 18, 10, 23, 6,  13, 46, 40, 9,
                           36, 30, 8,  43, 20, 16, 14, 51, 27, 0,  38, 29, 48, 26, 33, 31};
    const DeskCode won = {41, 24, 1,  10, 30, 4,  21, 17, 11, 49, 27, 2,  32, 16, 7,  48, 14, 0,
                          33, 22, 36, 51, 35, 3,  29, 45, 40, 12, 26, 6,  38, 47, 37, 8,  20, 42,
                          5,  28, 25, 18, 46, 39, 44, 31, 43, 34, 15, 19, 9,  13, 23, 50};
    SolveOptions options;
    options.rules = Rules{3, -1};
    EXPECT_EQ(Solver::SolveDeal(lost, options).verdict, Verdict::Unsolvable);
    const SolveResult r = Solver::SolveDeal(won, options);
    ASSERT_EQ(r.verdict, Verdict::Solvable);
    EXPECT_EQ(Verify(Position::FromDeal(won), options.rules, r.moves), std::nullopt);
}

TEST(Solver, AStopEndsTheSearchUndecided) {
    // Seed 314 takes millions of positions to prove lost in draw three. A stop set before the
    // search, or while it runs, ends it undecided long before that.
    const Position start = Position::FromDeal(DealShuffle::Deal(314));
    SolveOptions options = Draw(3);
    options.maxStates = 16'000'000;
    std::atomic<bool> stop{true};
    options.stop = &stop;
    SolveResult before = Solver::Solve(start, options);
    EXPECT_EQ(before.verdict, Verdict::Undecided);
    EXPECT_LE(before.states, 1'000u);

    // Within one turn of a search, too: it looks at the flag every few hundred moves.
    search::Search search(options);
    SolveResult scratch;
    ASSERT_FALSE(search.Start(start, scratch));
    EXPECT_EQ(search.Continue(16'000'000, {}, false, scratch), Verdict::Undecided);
    EXPECT_LE(search.States(), 1'000u);

    stop = false;
    std::thread stopper([&stop]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
    });
    SolveResult during = Solver::Solve(start, options);
    stopper.join();
    EXPECT_EQ(during.verdict, Verdict::Undecided);
    EXPECT_LT(during.states, 3'000'000u);
}

TEST(SolutionShortener, LeavesOutADetourWhoseCardMovesOnLater) {
    // Q♥ goes onto K♠ and from there up: without the first move it goes up from where it lay,
    // which the moves after it must then start from.
    Position p = WithFoundations(13, 11, 13, 12);
    p.tableau[0] = {C(13, kSpades)};
    p.tableau[1] = {C(12, kHearts)};
    p.tableau[2] = {C(13, kHearts)};
    const Rules rules{1, -1};
    const std::vector<Move> detour = {
        Move{MoveKind::TableauToTableau, 1, 0, C(12, kHearts), 1},
        Move{MoveKind::TableauToFoundation, 0, kHearts, C(12, kHearts), 1},
        Move{MoveKind::TableauToFoundation, 2, kHearts, C(13, kHearts), 1},
        Move{MoveKind::TableauToFoundation, 0, kSpades, C(13, kSpades), 1},
    };
    ASSERT_EQ(Verify(p, rules, detour), std::nullopt);
    const std::vector<Move> shorter = SolutionShortener::Shorten(p, rules, detour);
    EXPECT_EQ(shorter.size(), 3u);
    EXPECT_EQ(Verify(p, rules, shorter), std::nullopt);
}

TEST(Replay, RejectsIllegalAndUnfinishedSolutions) {
    const Position start = Position::FromDeal(DealShuffle::Deal(5));
    SolveResult r = Solver::Solve(start, Draw(1));
    ASSERT_EQ(r.verdict, Verdict::Solvable);
    std::vector<Move> unfinished(r.moves.begin(), r.moves.end() - 1);
    EXPECT_NE(Verify(start, Draw(1).rules, unfinished), std::nullopt);
    std::vector<Move> skipped(r.moves.begin() + 1, r.moves.end());
    ReplayResult replay = Replay(start, Draw(1).rules, skipped);
    EXPECT_FALSE(replay.won);
    // A recycle beyond the pass limit is refused.
    Position p = WithFoundations(13, 13, 13, 12);
    p.waste = {C(13, kSpades)};
    EXPECT_FALSE(Replay(p, Rules{1, 0}, {Move{MoveKind::Recycle, -1, -1, 0, 0}}).legal);
    EXPECT_TRUE(Replay(p, Rules{3, 3}, {Move{MoveKind::Recycle, -1, -1, 0, 0}}).legal);
}

TEST(Position, DealFileOrderFillsPilesThenStock) {
    DeskCode ascending{};
    for (int i = 0; i < kCardCount; ++i) ascending[i] = static_cast<uint8_t>(i);
    Position p = Position::FromDeal(ascending);
    EXPECT_EQ(p.tableau[0], std::vector<uint8_t>({0}));
    EXPECT_EQ(p.tableau[1], std::vector<uint8_t>({1, 2}));
    EXPECT_EQ(p.tableau[6], std::vector<uint8_t>({21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(p.faceDown[6], 6);
    EXPECT_EQ(p.stock.front(), 28);
    EXPECT_EQ(p.stock.back(), 51);
    // The first stock turn in draw three shows 28, 29, 30 with 30 on top.
    Board board(p, Rules{3, -1});
    ASSERT_EQ(board.Apply(Move{MoveKind::Turn, -1, -1, 30, 3}), std::nullopt);
    EXPECT_EQ(board.GetPosition().waste, std::vector<uint8_t>({28, 29, 30}));
}

TEST(Card, NumberingAndNames) {
    EXPECT_EQ(CardName(0), "A\xE2\x99\xA3");   // ace of clubs
    EXPECT_EQ(CardName(3), "A\xE2\x99\xA0");   // ace of spades
    EXPECT_EQ(CardName(25), "7\xE2\x99\xA5");  // seven of hearts
    EXPECT_EQ(CardName(51), "K\xE2\x99\xA0");  // king of spades
    EXPECT_TRUE(FitsOnTableau(MakeCard(9, kSpades), MakeCard(10, kHearts)));
    EXPECT_FALSE(FitsOnTableau(MakeCard(9, kSpades), MakeCard(10, kClubs)));
    EXPECT_FALSE(FitsOnTableau(MakeCard(9, kSpades), MakeCard(11, kHearts)));
}

}  // namespace
}  // namespace solver
