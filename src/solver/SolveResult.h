// What the solver answers for one position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/Move.h"

namespace solver {

enum class Verdict : uint8_t {
    Solvable = 0,    // a winning move list was found
    Unsolvable = 1,  // every reachable position was searched: the deal cannot be won
    Undecided = 2,   // the state or time budget ran out first
    Invalid = 3,     // the start position is not a legal table
};

const char* VerdictName(Verdict verdict);  // "solvable", "unsolvable", "undecided", "invalid"

struct SolveResult {
    Verdict verdict = Verdict::Undecided;
    std::vector<Move> moves;  // the solution when solvable, in the game's own moves
    uint64_t states = 0;      // distinct positions searched
    double seconds = 0.0;
    size_t peakTableBytes = 0;  // memory held by the transposition table at its largest
    std::string error;          // why the position is invalid
};

}  // namespace solver
