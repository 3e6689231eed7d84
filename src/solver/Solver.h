// The Klondike solver: decides from any position, with every card known, whether the deal can be
// won under the given rules, and returns a winning list of moves in the game's own terms.
//
// Depth-first search over compact positions with a transposition table keyed by a hash that
// ignores the order of the seven piles (so identical empty piles and permuted piles are one
// position), safe automatic foundation moves, every stock card reachable within a pass played as
// a single move, pruning of moves that provably cannot help, and a dead-end check; a beam search
// and restarts with the moves in other orders take turns with it to find the wins behind a bad
// first choice sooner, and under draw three or
// a pass limit a search under draw one with unlimited passes, which can play every line of the
// other rules, takes turns to prove deals lost sooner. Deterministic: the same
// position and options always give the same verdict, solution and state count.
#pragma once

#include <atomic>
#include <cstdint>

#include "solver/Position.h"
#include "solver/Rules.h"
#include "solver/SolveResult.h"

namespace solver {

struct SolveOptions {
    Rules rules;
    // Distinct positions before giving up (undecided). 25M keep the tables together under 450 MB
    // (the complete search's at 267 MB, 100 MB more while it takes that size).
    uint64_t maxStates = 25'000'000;
    double maxSeconds = 0.0;  // wall-clock budget; <= 0 means none
    bool shorten = false;     // leave detours out of the solution (SolutionShortener; costs ms)
    // Set by another thread to end the search early (a newer position makes this one moot): the
    // search looks at it every few hundred positions and answers undecided, as when the budget
    // runs out.
    const std::atomic<bool>* stop = nullptr;
};

class Solver {
public:
    static SolveResult Solve(const Position& start, const SolveOptions& options);
    static SolveResult SolveDeal(const DeskCode& deskCode, const SolveOptions& options) {
        return Solve(Position::FromDeal(deskCode), options);
    }
};

}  // namespace solver
