// Move-by-move replay of a solution on a Board.
#include "solver/Replay.h"

#include "solver/Board.h"

namespace solver {

// Plays the moves in order on one board and stops at the first it refuses, leaving legal and won
// false. An empty list counts as legal, so won then depends on the start alone.
ReplayResult Replay(const Position& start, const Rules& rules, const std::vector<Move>& moves) {
    ReplayResult result;
    if (auto problem = start.Validate()) {
        result.error = "invalid start position: " + *problem;
        // No board exists yet, so the rejected start itself is handed back.
        result.final = start;
        return result;
    }
    Board board(start, rules);
    for (size_t i = 0; i < moves.size(); ++i) {
        if (auto problem = board.Apply(moves[i])) {
            result.error = "move " + std::to_string(i + 1) + " (" + DescribeMove(moves[i]) + "): " + *problem;
            result.final = board.GetPosition();
            return result;
        }
    }
    result.legal = true;
    result.won = board.IsWon();
    result.final = board.GetPosition();
    return result;
}

std::optional<std::string> Verify(const Position& start, const Rules& rules, const std::vector<Move>& moves) {
    ReplayResult result = Replay(start, rules, moves);
    // Tested before won, which is also false after a refused move and would hide the real reason.
    if (!result.legal) return result.error;
    if (!result.won) return std::string("the moves are legal but leave cards off the foundations");
    return std::nullopt;
}

}  // namespace solver
