// Writes a search path out as the player's moves: replays it on a Board, spelling out the stock
// turns and recycles that the search's stock moves imply, and finishes a decided win card by card.
#pragma once

#include <vector>

#include "solver/Board.h"
#include "solver/Move.h"
#include "solver/SearchState.h"

namespace solver::search {

// Replays the search path on a Board, spelling out the stock turns and recycles, and finishes a
// decided win card by card. Returns false if the path does not play out (a solver fault).
class PathWriter {
public:
    PathWriter(const Position& start, const Rules& rules) : board_(start, rules) {}

    bool Emit(const Move& move) {
        if (board_.Apply(move)) return false;
        moves_.push_back(move);
        return true;
    }

    // Turns the stock (recycling when it runs out) until the card lies on top of the waste.
    bool BringToWaste(int card) {
        for (int guard = 0; guard < 4 * kCardCount; ++guard) {
            const Position& p = board_.GetPosition();
            if (!p.waste.empty() && p.waste.back() == card) return true;
            if (p.stock.empty()) {
                if (!Emit(Move{MoveKind::Recycle, -1, -1, 0, 0})) return false;
            } else {
                size_t n = std::min<size_t>(static_cast<size_t>(board_.GetRules().draw), p.stock.size());
                if (!Emit(Move{MoveKind::Turn, -1, -1, p.stock[n - 1], static_cast<uint8_t>(n)}))
                    return false;
            }
        }
        return false;
    }

    int PileWithTop(int card) const {
        const Position& p = board_.GetPosition();
        for (int pile = 0; pile < kPileCount; ++pile)
            if (!p.tableau[pile].empty() && p.tableau[pile].back() == card) return pile;
        return kNone;
    }

    bool ToFoundation(int card) {
        int slot = board_.FoundationSlotFor(card);
        if (slot < 0) return false;
        int pile = PileWithTop(card);
        if (pile != kNone)
            return Emit(Move{MoveKind::TableauToFoundation, static_cast<int8_t>(pile),
                             static_cast<int8_t>(slot), static_cast<uint8_t>(card), 1});
        if (!BringToWaste(card)) return false;
        return Emit(
            Move{MoveKind::WasteToFoundation, -1, static_cast<int8_t>(slot), static_cast<uint8_t>(card), 1});
    }

    bool Play(const Step& m) {
        const Position& p = board_.GetPosition();
        switch (m.op) {
            case Op::PileToFoundation:
            case Op::TalonToFoundation:
                return ToFoundation(m.card);
            case Op::PileToPile: {
                const auto& cards = p.tableau[m.from];
                auto it = std::find(cards.begin(), cards.end(), m.card);
                if (it == cards.end()) return false;
                auto count = static_cast<uint8_t>(cards.end() - it);
                return Emit(Move{MoveKind::TableauToTableau, static_cast<int8_t>(m.from),
                                 static_cast<int8_t>(m.to), m.card, count});
            }
            case Op::TalonToPile:
                if (!BringToWaste(m.card)) return false;
                return Emit(Move{MoveKind::WasteToTableau, -1, static_cast<int8_t>(m.to), m.card, 1});
            case Op::FoundationToPile:
                for (int slot = 0; slot < kFoundationCount; ++slot)
                    if (!p.foundations[slot].empty() && p.foundations[slot].back() == m.card)
                        return Emit(Move{MoveKind::FoundationToTableau, static_cast<int8_t>(slot),
                                         static_cast<int8_t>(m.to), m.card, 1});
                return false;
        }
        return false;
    }

    // The rest of a decided win: always the lowest card still out.
    bool Finish() {
        while (!board_.IsWon()) {
            const Position& p = board_.GetPosition();
            std::array<int, 4> up{};
            for (const auto& f : p.foundations)
                if (!f.empty()) up[CardSuit(f[0])] = static_cast<int>(f.size());
            int best = kNone;
            for (int suit = 0; suit < 4; ++suit)
                if (up[suit] < 13 && (best == kNone || up[suit] + 1 < CardRank(best)))
                    best = MakeCardOf(up[suit] + 1, suit);
            if (best == kNone || !ToFoundation(best)) return false;
        }
        return true;
    }

    std::vector<Move>& Moves() { return moves_; }

private:
    Board board_;
    std::vector<Move> moves_;
};

}  // namespace solver::search
