// One simulated game by the hint-ranked player.
#include "dealgen/Playout.h"

#include <array>
#include <vector>

#include "solver/Board.h"
#include "solver/DealShuffle.h"

namespace dealgen {

namespace {

using solver::Move;
using solver::MoveKind;

// Hint ranks, most wanted first.
enum class Rank : int { Reveal = 0, Tableau = 1, Waste = 2, Stock = 3, Down = 4 };
// Must match the number of Rank values, since a Rank is used directly as an index into the
// candidate lists: Down = 4 is the last valid one.
constexpr int kRanks = 5;

// True for the two black sevens, say. To a card that wants to lie on one of them, both offer the
// same place.
bool SameRankAndColour(int a, int b) {
    return solver::CardRank(a) == solver::CardRank(b) && solver::IsRedCard(a) == solver::IsRedCard(b);
}

// Sorts the moves open on the board into one list per rank, without changing the board. The lists
// are cleared first, so Play can pass the same array on every turn and reuse its memory.
void Candidates(const solver::Board& board, std::array<std::vector<Move>, kRanks>& out) {
    for (auto& list : out) list.clear();
    const solver::Position& p = board.GetPosition();
    auto add = [&out](Rank rank, Move move) { out[static_cast<int>(rank)].push_back(move); };
    // An empty pile takes only a king (rank 13); otherwise the pile's last card decides.
    auto fitsPile = [&p](int card, int pile) {
        const auto& cards = p.tableau[pile];
        if (cards.empty()) return solver::CardRank(card) == 13;
        return solver::FitsOnTableau(card, cards.back());
    };
    for (int i = 0; i < solver::kPileCount; ++i) {
        const auto& cards = p.tableau[i];
        if (cards.empty()) continue;
        // The first down cards of a pile are hidden, so index down is its first face-up card.
        const int down = p.faceDown[i];
        const int top = cards.back();
        const int slot = board.FoundationSlotFor(top);
        if (slot >= 0) {
            // Playing the top card uncovers a hidden one only if it is the sole face-up card: with
            // 5 cards and 4 face down, 5 - 4 = 1.
            bool reveals = cards.size() - down == 1 && down > 0;
            // The whole || expression is the condition of the ?:. Aces and twos rank as Reveal
            // even when nothing is turned up; a three lying on a face-up card ranks as Tableau.
            add(solver::CardRank(top) <= 2 || reveals ? Rank::Reveal : Rank::Tableau,
                Move{MoveKind::TableauToFoundation, static_cast<int8_t>(i), static_cast<int8_t>(slot),
                     static_cast<uint8_t>(top), 1});
        }
        // Each face-up card is tried as the head of a run that takes along everything after it.
        // The order within the run is not checked here, only whether the head fits. With 6 cards,
        // 4 of them down, j = 4 moves 2 cards and turns up a hidden one, while j = 5 moves 1 and
        // does not.
        for (size_t j = static_cast<size_t>(down); j < cards.size(); ++j) {
            const int head = cards[j];
            const bool reveals = j == static_cast<size_t>(down) && down > 0;
            for (int q = 0; q < solver::kPileCount; ++q) {
                if (q == i || !fitsPile(head, q)) continue;
                if (p.tableau[q].empty() && j == 0) continue;  // a bottom king gains nothing
                // Like the hints, never move a run onto a card just like the one it lies on.
                if (j > static_cast<size_t>(down) && !p.tableau[q].empty() &&
                    SameRankAndColour(cards[j - 1], p.tableau[q].back()))
                    continue;
                add(reveals ? Rank::Reveal : Rank::Tableau,
                    Move{MoveKind::TableauToTableau, static_cast<int8_t>(i), static_cast<int8_t>(q),
                         static_cast<uint8_t>(head), static_cast<uint8_t>(cards.size() - j)});
            }
        }
    }
    // Only the last waste card can be played. Its moves all get the Waste rank, even an ace to a
    // foundation, and carry -1 as source because no pile is involved.
    if (!p.waste.empty()) {
        const int card = p.waste.back();
        const int slot = board.FoundationSlotFor(card);
        if (slot >= 0)
            add(Rank::Waste, Move{MoveKind::WasteToFoundation, -1, static_cast<int8_t>(slot),
                                  static_cast<uint8_t>(card), 1});
        for (int q = 0; q < solver::kPileCount; ++q)
            if (fitsPile(card, q))
                add(Rank::Waste, Move{MoveKind::WasteToTableau, -1, static_cast<int8_t>(q),
                                      static_cast<uint8_t>(card), 1});
    }
    if (!p.stock.empty()) {
        // The last turn may be short: with draw three and two cards left, n is 2 and the move
        // names stock[1], the last card of that batch.
        size_t n = std::min<size_t>(static_cast<size_t>(board.GetRules().draw), p.stock.size());
        add(Rank::Stock, Move{MoveKind::Turn, -1, -1, p.stock[n - 1], static_cast<uint8_t>(n)});
    } else if (!p.waste.empty() &&
               (board.GetRules().Unlimited() || p.recyclesUsed < board.GetRules().maxRecycles)) {
        // Reached only with the stock empty and the waste not. With maxRecycles at 2, it is
        // offered when 0 or 1 recycles are used, no longer at 2.
        add(Rank::Stock, Move{MoveKind::Recycle, -1, -1, 0, 0});
    }
    for (int slot = 0; slot < solver::kFoundationCount; ++slot) {
        const auto& f = p.foundations[slot];
        // Aces and twos stay on the foundations, matching the rule above that sends them up first.
        if (f.size() < 3) continue;
        for (int q = 0; q < solver::kPileCount; ++q)
            if (fitsPile(f.back(), q))
                add(Rank::Down, Move{MoveKind::FoundationToTableau, static_cast<int8_t>(slot),
                                     static_cast<int8_t>(q), f.back(), 1});
    }
}

}  // namespace

// Each round collects the candidates, picks one and applies it. The loop ends on a win, at the
// move limit, with no move left or after too many idle turns. All chance comes from the seed, so
// equal arguments replay the same game.
PlayoutResult Playout::Play(const solver::Position& start, const solver::Rules& rules, uint64_t seed) {
    PlayoutResult result;
    solver::Board board(start, rules);
    solver::DealShuffle random(seed);
    std::array<std::vector<Move>, kRanks> candidates;
    const int talon = static_cast<int>(start.stock.size() + start.waste.size());
    int idleTurns = 0;
    while (!board.IsWon() && result.moves < kMoveLimit) {
        Candidates(board, candidates);
        size_t total = 0;
        for (const auto& list : candidates) total += list.size();
        // Leaves before the counters change, so a dead end does not count as a decision.
        if (total == 0) break;
        ++result.decisions;
        result.choices += static_cast<int>(total);
        Move chosen{};
        if (random.Unit() < kWanderChance) {
            // Treats the lists as one long list, so every move is equally likely whatever its
            // rank. With sizes 1, 2, 0, 1, 0 and pick 2, the first list lowers pick to 1, which
            // selects the second move of the second list.
            size_t pick = static_cast<size_t>(random.Below(total));
            for (const auto& list : candidates) {
                if (pick < list.size()) {
                    chosen = list[pick];
                    break;
                }
                pick -= list.size();
            }
        } else {
            // A lower rank gets its turn only when all lists before it are empty; within the list
            // the choice is even.
            for (const auto& list : candidates)
                if (!list.empty()) {
                    chosen = list[static_cast<size_t>(random.Below(list.size()))];
                    break;
                }
        }
        if (board.Apply(chosen)) break;  // cannot happen: every candidate is legal
        ++result.moves;
        if (chosen.kind == MoveKind::Turn || chosen.kind == MoveKind::Recycle) {
            // Two passes through the stock with no card played: the player sees nothing to do.
            if (++idleTurns > 2 * (talon / rules.draw + 2)) break;
        } else {
            // Any card move starts the count again, even one down from a foundation.
            idleTurns = 0;
        }
    }
    // Asked of the board after the loop, so a win on the very last allowed move still counts.
    result.won = board.IsWon();
    return result;
}

}  // namespace dealgen
