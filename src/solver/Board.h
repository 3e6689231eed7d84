// The table under the game's move rules, for replaying and checking a solution move by move:
// kings (or king-headed runs) only onto empty piles, alternating colours one rank lower, foundations
// one suit ascending from an ace on any empty foundation, draw-one or draw-three stock taps, and
// recycles within the pass limit. The exposed top card of a pile turns up after every move.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/Rules.h"

namespace solver {

class Board {
public:
    Board(Position position, Rules rules) : position_(std::move(position)), rules_(rules) {}

    // Applies the move if it is legal; otherwise returns why not and leaves the table unchanged.
    std::optional<std::string> Apply(const Move& move);

    const Position& GetPosition() const { return position_; }
    const Rules& GetRules() const { return rules_; }
    bool IsWon() const { return position_.IsWon(); }

    // The foundation slot a card would go to: the slot holding its suit, or for an ace the first
    // empty slot (as a tap places it); -1 when it cannot go up.
    int FoundationSlotFor(int card) const;

private:
    bool FitsPile(int card, int pile) const;
    bool FitsFoundation(int card, int slot) const;
    void TurnUpTops();

    Position position_;
    Rules rules_;
};

}  // namespace solver
