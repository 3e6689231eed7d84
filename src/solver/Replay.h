// The solution checker: plays a list of moves under the game's rules from a start position and
// reports whether every move was legal and all 52 cards ended on the foundations. Tests and the
// deal generator trust a solution only after it passes here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/Rules.h"

namespace solver {

struct ReplayResult {
    bool legal = false;  // every move was allowed
    bool won = false;    // and the table ended with all cards on the foundations
    std::string error;   // the first illegal move, numbered from 1, and why
    Position final;
};

ReplayResult Replay(const Position& start, const Rules& rules, const std::vector<Move>& moves);

// Nothing when the moves win the deal from the start position; otherwise why not.
std::optional<std::string> Verify(const Position& start, const Rules& rules, const std::vector<Move>& moves);

}  // namespace solver
