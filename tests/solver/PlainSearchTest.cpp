// The solver against a plain search that knows nothing but the game's rules: every legal move from
// every position, each position kept exactly, no pruning, no automatic moves, no merged positions.
// On small random end-games under every rule set the two must give the same verdict, so a pruning
// rule or a merge that loses the only win shows up here as a deal called lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "solver/Board.h"
#include "solver/DealShuffle.h"
#include "solver/Replay.h"
#include "solver/Solver.h"

namespace solver {
namespace {

// The position as a string, with the piles in sorted order and the foundations by suit (neither
// the order of the piles nor which slot holds a suit ever matters).
std::string Encode(const Position& p, bool countRecycles) {
    std::array<std::string, kPileCount> piles;
    for (int pile = 0; pile < kPileCount; ++pile) {
        piles[pile] += static_cast<char>(p.faceDown[pile]);
        piles[pile].append(p.tableau[pile].begin(), p.tableau[pile].end());
    }
    std::sort(piles.begin(), piles.end());
    std::string key;
    for (const std::string& pile : piles) key += pile + '\x7f';
    std::array<char, 4> up{};
    for (const auto& f : p.foundations)
        if (!f.empty()) up[CardSuit(f[0])] = static_cast<char>(f.size());
    key.append(up.begin(), up.end());
    key.append(p.stock.begin(), p.stock.end());
    key += '\x7f';
    key.append(p.waste.begin(), p.waste.end());
    if (countRecycles) key += static_cast<char>(p.recyclesUsed);
    return key;
}

std::vector<Move> EveryMove(const Position& p, const Rules& rules) {
    std::vector<Move> moves;
    if (!p.stock.empty()) {
        const auto n =
            static_cast<uint8_t>(std::min<size_t>(static_cast<size_t>(rules.draw), p.stock.size()));
        moves.push_back(Move{MoveKind::Turn, -1, -1, p.stock[n - 1], n});
    } else if (!p.waste.empty()) {
        moves.push_back(Move{MoveKind::Recycle, -1, -1, 0, 0});
    }
    for (int8_t q = 0; q < kPileCount; ++q) {
        if (!p.waste.empty()) moves.push_back(Move{MoveKind::WasteToTableau, -1, q, p.waste.back(), 1});
        for (int8_t slot = 0; slot < kFoundationCount; ++slot)
            if (!p.foundations[slot].empty())
                moves.push_back(Move{MoveKind::FoundationToTableau, slot, q, p.foundations[slot].back(), 1});
    }
    for (int8_t slot = 0; slot < kFoundationCount; ++slot) {
        if (!p.waste.empty()) moves.push_back(Move{MoveKind::WasteToFoundation, -1, slot, p.waste.back(), 1});
        for (int8_t pile = 0; pile < kPileCount; ++pile)
            if (!p.tableau[pile].empty())
                moves.push_back(Move{MoveKind::TableauToFoundation, pile, slot, p.tableau[pile].back(), 1});
    }
    for (int8_t pile = 0; pile < kPileCount; ++pile) {
        const auto& cards = p.tableau[pile];
        for (size_t j = p.faceDown[pile]; j < cards.size(); ++j)
            for (int8_t q = 0; q < kPileCount; ++q)
                if (q != pile)
                    moves.push_back(Move{MoveKind::TableauToTableau, pile, q, cards[j],
                                         static_cast<uint8_t>(cards.size() - j)});
    }
    return moves;
}

enum class Answer { Won, Lost, TooBig };

// Depth-first over every legal move; TooBig past `limit` positions.
Answer PlainSearch(const Position& start, const Rules& rules, size_t limit) {
    std::unordered_set<std::string> seen{Encode(start, !rules.Unlimited())};
    std::vector<Position> stack{start};
    while (!stack.empty()) {
        const Position p = std::move(stack.back());
        stack.pop_back();
        if (p.IsWon()) return Answer::Won;
        for (const Move& move : EveryMove(p, rules)) {
            Board board(p, rules);
            if (board.Apply(move)) continue;  // not legal here
            if (!seen.insert(Encode(board.GetPosition(), !rules.Unlimited())).second) continue;
            if (seen.size() > limit) return Answer::TooBig;
            stack.push_back(board.GetPosition());
        }
    }
    return Answer::Lost;
}

// A position late in a game: the foundations hold all but `out` cards, and those lie at random in
// the piles (only the top card of each face up), the stock and the waste.
Position RandomEndGame(std::mt19937_64& random, int out) {
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    std::array<int, 4> up = {13, 13, 13, 13};
    for (int k = 0; k < out; ++k) {
        size_t suit = below(4);
        while (up[suit] == 0) suit = (suit + 1) % 4;
        --up[suit];
    }
    Position p;
    std::vector<uint8_t> cards;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= up[suit]; ++rank) p.foundations[suit].push_back(MakeCard(rank, suit));
        for (int rank = up[suit] + 1; rank <= 13; ++rank) cards.push_back(MakeCard(rank, suit));
    }
    for (size_t i = cards.size(); i > 1; --i) std::swap(cards[i - 1], cards[below(i)]);
    const size_t stock = below(std::min<size_t>(cards.size(), 8) + 1);
    const size_t waste = below(std::min<size_t>(cards.size() - stock, 3) + 1);
    p.stock.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(stock));
    p.waste.assign(cards.begin() + static_cast<std::ptrdiff_t>(stock),
                   cards.begin() + static_cast<std::ptrdiff_t>(stock + waste));
    const size_t piles = 3 + below(3);  // few piles, deep ones: buried cards make lost games
    for (size_t i = stock + waste; i < cards.size(); ++i) p.tableau[below(piles)].push_back(cards[i]);
    for (int pile = 0; pile < kPileCount; ++pile)
        p.faceDown[pile] = static_cast<uint8_t>(p.tableau[pile].empty() ? 0 : p.tableau[pile].size() - 1);
    return p;
}

TEST(PlainSearch, AgreesWithTheSolverOnSmallEndGames) {
    std::mt19937_64 random(20261223);
    int compared = 0, lost = 0;
    for (int round = 0; round < 40; ++round) {
        const Position start = RandomEndGame(random, 14 + round % 7);
        ASSERT_EQ(start.Validate(), std::nullopt);
        for (const Rules& rules : {Rules{1, -1}, Rules{3, -1}, Rules::Vegas(3), Rules::Vegas(1)}) {
            const Answer plain = PlainSearch(start, rules, 30'000);
            if (plain == Answer::TooBig) continue;
            SolveOptions options;
            options.rules = rules;
            const SolveResult r = Solver::Solve(start, options);
            EXPECT_EQ(r.verdict, plain == Answer::Won ? Verdict::Solvable : Verdict::Unsolvable)
                << "round " << round << ", draw " << rules.draw << ", recycles " << rules.maxRecycles;
            if (r.verdict == Verdict::Solvable) {
                EXPECT_EQ(Verify(start, rules, r.moves), std::nullopt);
            }
            ++compared;
            lost += plain == Answer::Lost;
        }
    }
    // Enough of both answers for the comparison to mean something.
    EXPECT_GT(compared, 120);
    EXPECT_GT(lost, 10);
}

// End-games the plain search finds won, each only by bringing several cards down from the
// foundations and keeping them down while others follow. A solver that sends a card straight back
// up whenever it fits and lies on a face-up card, and holds one brought down only for the next
// move, calls the first three lost: with one card down at a time the others can never be laid. The
// last two need a card kept down while stock cards are laid to carry the cards it lets down (in
// draw one each laid card is at once followed by one laid on it): there, a king laid for a queen
// that waits for the jack the card down freed, and a line of three stock cards down to the ten the
// card down freed.
TEST(PlainSearch, WinsThatKeepSeveralCardsDownFromTheFoundations) {
    struct Case {
        std::array<std::vector<uint8_t>, kPileCount> tableau;
        std::array<uint8_t, kPileCount> faceDown;
        std::array<int, 4> up;  // clubs, hearts, diamonds, spades
        std::vector<uint8_t> stock, waste;
        Rules rules;
    };
    const Case cases[] = {
        {{{{18, 37}, {}, {41, 48}, {45, 22}, {46}, {26, 10, 42, 14}, {49}}},
         {1, 0, 1, 1, 0, 3, 0},
         {11, 9, 2, 12},
         {34, 38, 44, 30, 50},
         {51},
         Rules::Vegas(3)},
        {{{{45, 51, 44}, {25, 37, 29}, {}, {46}, {}, {}, {}}},
         {2, 2, 0, 0, 0, 0, 0},
         {11, 6, 10, 10},
         {41, 33, 48, 42, 49, 50, 47},
         {43},
         Rules{1, -1}},
        {{{{51, 48}, {49, 47, 25}, {44}, {41, 21, 37, 45, 29, 50, 42}, {}, {}, {}}},
         {1, 2, 0, 6, 0, 0, 0},
         {11, 5, 10, 11},
         {},
         {33, 46},
         Rules{1, -1}},
        {{{{}, {27, 50, 47, 39}, {}, {}, {}, {}, {}}},
         {0, 3, 0, 0, 0, 0, 0},
         {13, 12, 12, 6},
         {51, 49},
         {31, 35, 43},
         Rules{1, -1}},
        {{{{51, 30, 45, 47, 23, 44}, {38, 40, 27}, {50, 42, 31, 34, 49, 35}, {}, {}, {}, {}}},
         {5, 2, 5, 0, 0, 0, 0},
         {10, 11, 5, 5},
         {26, 48, 22, 46, 39},
         {43},
         Rules{1, -1}},
    };
    for (const Case& c : cases) {
        Position p;
        p.tableau = c.tableau;
        p.faceDown = c.faceDown;
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= c.up[suit]; ++rank)
                p.foundations[suit].push_back(MakeCard(rank, suit));
        p.stock = c.stock;
        p.waste = c.waste;
        ASSERT_EQ(p.Validate(), std::nullopt);
        ASSERT_EQ(PlainSearch(p, c.rules, 3'000'000), Answer::Won);
        SolveOptions options;
        options.rules = c.rules;
        const SolveResult r = Solver::Solve(p, options);
        ASSERT_EQ(r.verdict, Verdict::Solvable) << "case " << (&c - cases);
        EXPECT_EQ(Verify(p, c.rules, r.moves), std::nullopt);
    }
    // A whole deal too: seed 110 under the Vegas rules of draw one (no recycle), which that solver
    // called lost.
    const Position deal = Position::FromDeal(DealShuffle::Deal(110));
    SolveOptions vegas;
    vegas.rules = Rules::Vegas(1);
    vegas.maxStates = 300'000;
    const SolveResult r = Solver::Solve(deal, vegas);
    ASSERT_EQ(r.verdict, Verdict::Solvable);
    EXPECT_EQ(Verify(deal, vegas.rules, r.moves), std::nullopt);
}

}  // namespace
}  // namespace solver
