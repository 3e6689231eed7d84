// Greedy shortening of solutions by leaving out card moves.
#include "solver/SolutionShortener.h"

#include <algorithm>

#include "solver/Board.h"

namespace solver {

namespace {

// Points the move at the place its card lies now: with a move left out before it, the card may
// still be in the stock or on the pile the left-out move took it from (a card laid on a pile
// and later moved on, with the first move left out, goes straight to the second place). The
// destination stays. False when the card is face down or under another foundation card.
bool FromWhereItLies(const Position& p, Move& move) {
    const bool toFoundation = move.kind == MoveKind::WasteToFoundation ||
                              move.kind == MoveKind::TableauToFoundation ||
                              move.kind == MoveKind::FoundationToFoundation;
    for (int pile = 0; pile < kPileCount; ++pile) {
        const auto& cards = p.tableau[pile];
        const auto it = std::find(cards.begin(), cards.end(), move.card);
        if (it == cards.end()) continue;
        if (it - cards.begin() < p.faceDown[pile]) return false;
        move.kind = toFoundation ? MoveKind::TableauToFoundation : MoveKind::TableauToTableau;
        move.from = static_cast<int8_t>(pile);
        return true;
    }
    for (const auto& foundation : p.foundations)
        if (!foundation.empty() && foundation.back() == move.card) {
            if (toFoundation && move.kind != MoveKind::FoundationToFoundation) return false;  // up already
            if (!toFoundation) move.kind = MoveKind::FoundationToTableau;
            return true;  // the slot is looked up below
        }
    const bool inTalon = std::find(p.stock.begin(), p.stock.end(), move.card) != p.stock.end() ||
                         std::find(p.waste.begin(), p.waste.end(), move.card) != p.waste.end();
    if (!inTalon) return false;
    move.kind = toFoundation ? MoveKind::WasteToFoundation : MoveKind::WasteToTableau;
    move.from = -1;
    return true;
}

}  // namespace

std::optional<std::vector<Move>> SolutionShortener::Rebuild(const Position& start, const Rules& rules,
                                                            const std::vector<Move>& cardMoves) {
    Board board(start, rules);
    std::vector<Move> out;
    out.reserve(cardMoves.size() * 2);
    auto emit = [&](const Move& move) {
        if (board.Apply(move)) return false;
        out.push_back(move);
        return true;
    };
    for (Move move : cardMoves) {
        const Position& p = board.GetPosition();
        if (!FromWhereItLies(p, move)) return std::nullopt;
        switch (move.kind) {
            case MoveKind::WasteToTableau:
            case MoveKind::WasteToFoundation: {
                // Turn until the card shows; two full rounds without it means it cannot show.
                int guard = 4 * kCardCount + 8;
                while (p.waste.empty() || p.waste.back() != move.card) {
                    if (--guard < 0) return std::nullopt;
                    if (p.stock.empty()) {
                        if (p.waste.empty() || !emit(Move{MoveKind::Recycle, -1, -1, 0, 0}))
                            return std::nullopt;
                    } else {
                        size_t n = std::min<size_t>(static_cast<size_t>(rules.draw), p.stock.size());
                        if (!emit(Move{MoveKind::Turn, -1, -1, p.stock[n - 1], static_cast<uint8_t>(n)}))
                            return std::nullopt;
                    }
                }
                break;
            }
            case MoveKind::TableauToTableau: {
                if (move.from < 0 || move.from >= kPileCount) return std::nullopt;
                const auto& cards = p.tableau[move.from];
                auto it = std::find(cards.begin(), cards.end(), move.card);
                if (it == cards.end()) return std::nullopt;
                move.count = static_cast<uint8_t>(cards.end() - it);
                break;
            }
            case MoveKind::FoundationToTableau:
            case MoveKind::FoundationToFoundation: {
                int slot = -1;
                for (int s = 0; s < kFoundationCount; ++s)
                    if (!p.foundations[s].empty() && p.foundations[s].back() == move.card) slot = s;
                if (slot < 0) return std::nullopt;
                move.from = static_cast<int8_t>(slot);
                break;
            }
            default:
                break;
        }
        // Foundation slots follow from what is up by now, as a tap would choose them.
        if (move.kind == MoveKind::WasteToFoundation || move.kind == MoveKind::TableauToFoundation) {
            int slot = board.FoundationSlotFor(move.card);
            if (slot < 0) return std::nullopt;
            move.to = static_cast<int8_t>(slot);
        }
        if (!emit(move)) return std::nullopt;
    }
    if (!board.IsWon()) return std::nullopt;
    return out;
}

std::vector<Move> SolutionShortener::Shorten(const Position& start, const Rules& rules,
                                             const std::vector<Move>& moves) {
    std::vector<Move> cardMoves;
    for (const Move& move : moves)
        if (move.kind != MoveKind::Turn && move.kind != MoveKind::Recycle) cardMoves.push_back(move);
    auto best = Rebuild(start, rules, cardMoves);
    if (!best) return moves;
    // Foundation moves are what winning is made of; the detours are among the other moves.
    for (size_t i = 0; i < cardMoves.size();) {
        const MoveKind kind = cardMoves[i].kind;
        if (kind == MoveKind::WasteToFoundation || kind == MoveKind::TableauToFoundation) {
            ++i;
            continue;
        }
        std::vector<Move> trial = cardMoves;
        trial.erase(trial.begin() + static_cast<long>(i));
        // Kept only when the whole is no longer: a card left in the stock may cost more turns.
        if (auto rebuilt = Rebuild(start, rules, trial); rebuilt && rebuilt->size() <= best->size()) {
            cardMoves = std::move(trial);
            best = std::move(rebuilt);
        } else {
            ++i;
        }
    }
    // Most of a long solution is stock turns, and their number follows from the order in which
    // waste cards are wanted. Each waste card move is tried at every other place in the list and
    // kept where the whole comes out shortest; rounds repeat while they gain.
    for (int round = 0; round < 3; ++round) {
        bool gained = false;
        for (size_t i = 0; i < cardMoves.size(); ++i) {
            const MoveKind kind = cardMoves[i].kind;
            if (kind != MoveKind::WasteToFoundation && kind != MoveKind::WasteToTableau) continue;
            size_t bestPlace = i;
            for (size_t j = 0; j < cardMoves.size(); ++j) {
                if (j == i) continue;
                std::vector<Move> trial = cardMoves;
                Move moved = trial[i];
                trial.erase(trial.begin() + static_cast<long>(i));
                trial.insert(trial.begin() + static_cast<long>(j), moved);
                auto rebuilt = Rebuild(start, rules, trial);
                if (rebuilt && rebuilt->size() < best->size()) {
                    best = std::move(rebuilt);
                    bestPlace = j;
                }
            }
            if (bestPlace != i) {
                Move moved = cardMoves[i];
                cardMoves.erase(cardMoves.begin() + static_cast<long>(i));
                cardMoves.insert(cardMoves.begin() + static_cast<long>(bestPlace), moved);
                gained = true;
            }
        }
        if (!gained) break;
    }
    return best->size() <= moves.size() ? *best : moves;
}

}  // namespace solver
