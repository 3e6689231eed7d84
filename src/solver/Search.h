// One search of Solver::Solve: a depth-first search over the compact position, resumable slice by
// slice, or a beam search from the root. Solver::Solve runs several of them in turns. How data
// flows through it, and why, is told at the top of Search.cpp; the move generation with its
// pruning rules is in MoveGeneration.cpp.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/MoveRules.h"
#include "solver/Position.h"
#include "solver/SearchState.h"
#include "solver/SolveResult.h"
#include "solver/Solver.h"
#include "solver/TranspositionTable.h"

namespace solver::search {

// One level of the depth-first search: the move that led here (with its undo record), its
// automatic foundation moves (autos_[autoBegin, autoEnd)) and its own moves still to try.
struct Frame {
    Step via;
    Undo undo;
    uint32_t movesBegin, movesEnd, next;
    uint32_t autoBegin, autoEnd;
    bool forced;             // searched only for the moves that serve the move into it (see Need)
    bool holdsDown = false;  // it holds cards brought down that could go straight back up
};

class Search {
public:
    Search(const SolveOptions& options) : options_(options) {
        draw_ = options.rules.draw;
        unlimited_ = options.rules.Unlimited();
        // In draw-one with unlimited recycles every stock card can be reached at any time, so the
        // waste position carries no information: it is left out of the hash, and a safe card
        // anywhere in the stock goes up at once.
        freeTalon_ = draw_ == 1 && unlimited_;
    }

    // Checks the position and sets up the search at its root. Returns true when that already
    // decides it (an invalid table, a decided win or a dead end); the verdict is then in `result`.
    bool Start(const Position& start, SolveResult& result);

    // Carries the depth-first search on until it is decided or the table holds `stateLimit`
    // positions or the deadline passes (Undecided; a later call resumes where this one stopped).
    Verdict Continue(uint64_t stateLimit, std::chrono::steady_clock::time_point deadline, bool timed,
                     SolveResult& result);

    // A beam search from the root for a win (see Search::Beam); Undecided when none was found
    // within `width` positions a level and `stateLimit` positions in all.
    Verdict Beam(size_t width, uint64_t stateLimit, std::chrono::steady_clock::time_point deadline,
                 bool timed, SolveResult& result);

    size_t States() const { return visits_; }
    bool TableFull() const { return table_.Full(); }
    size_t TableBytes() const { return table_.Bytes(); }

    // The restricted search leaves out run splits and moves down from the foundations: most
    // winnable deals need neither, and without them the search space is far smaller.
    // A search for a win alone, with the moves of each position in another order: ties and near
    // ties among the best moves broken by a hash of `seed` (0 keeps the usual order).
    void SetOrderSeed(uint64_t seed) { orderSeed_ = seed; }

    void SetRestricted(bool restricted) {
        restricted_ = restricted;
        canonical_ = !restricted;
    }

private:
    // The search's own helpers, defined in Search.cpp where each one says why it works as it does.

    // Automatic foundation moves and decided wins
    void AutoPlay(State& s, int keepDown = kNone, bool lift = true);
    bool IsDecidedWin(const State& s) const;

    // The dead-end check
    bool HasCardNeverUncovered(const State& s) const;

    // Keys
    uint64_t TableauKey(const State& s) const;
    uint64_t Hash(const State& s) const;
    uint64_t DownHash(const State& s) const;
    uint64_t TalonKey(uint64_t talon, int waste, int recycles) const;

    // Making and taking back moves
    void UndoAutos(State& s, uint32_t begin);
    void Apply(State& s, const Step& m);

    // Positions holding cards brought down
    bool ServesDown(const State& s, const Held& held, const Step& m) const;

    // The table of positions seen
    bool Visit(uint64_t key, int waste, int talonLen);
    bool Covered(uint32_t marks, int waste, int talonLen) const;
    bool Seen(uint64_t key, int waste, int talonLen) const;

    // Keys ahead
    uint64_t ChildKey(const Step& m, uint64_t tops) const;
    void ChildKeys(size_t first, size_t last);

    bool Solved(SolveResult& result);
    bool Interrupted(uint64_t& iterations, std::chrono::steady_clock::time_point deadline, bool timed) const;
    bool CanRecycle(const State& s) const { return unlimited_ || s.recycles < options_.rules.maxRecycles; }

    // Appends the moves of `s`, best first; with `onto` a pile number, only the moves that lay a
    // card on that pile or leave a card that could lie there on top of another (see CarrierOf),
    // and, with `ontoUp`, the top card of that pile going up (see Need::Uncovered).
    void Generate(const State& s, std::vector<Step>& out, int onto = kNone, bool ontoUp = false) const;

    // When every stock card stays reachable, a stock card laid in the tableau is there to carry
    // a card (it goes down only when one that could lie on it can move), and laying it can wait
    // until just before that card comes: until then it only covers the card it lies on, and it can
    // be fetched from the stock at any time. So the move after it lays a card on it. Such a
    // position is kept out of the table: it is only ever reached from the one position it was
    // laid in, which the table lets the search expand once, so it is expanded once too (and the
    // same table reached in other ways, where every move is open, stays apart). Returns the
    // carrier, or kNone when the move is not such a move or the card went straight up to its
    // foundation.
    bool IsPlacement(const Step& step) const { return freeTalon_ && step.op == Op::TalonToPile; }

    int CarrierOf(const Step& step) const {
        if (!IsPlacement(step)) return kNone;
        const int size = state_.size[step.to];
        return size > 0 && state_.pile[step.to][size - 1] == step.card ? step.card : kNone;
    }
    int Promise(const State& s) const;

    SolveOptions options_;
    int draw_ = 1;
    bool unlimited_ = true;
    bool freeTalon_ = false;
    bool restricted_ = false;
    uint64_t orderSeed_ = 0;
    // Positions worth the same are merged (every search that can bring cards down): runs on twins
    // (TwinShift), cards that fit and lie on a face-up card go up, and in draw one with unlimited
    // passes stock cards that fit above a safe card go up (AutoPlay).
    bool canonical_ = true;
    Position start_;
    TranspositionTable table_;
    bool wasteMarks_ = false;            // the table keeps waste positions beside table keys
    std::array<uint32_t, 3> residue_{};  // waste positions by their remainder modulo the draw
    size_t visits_ = 0;                  // positions marked seen
    State state_{};                      // the position at the top of the search stack
    std::vector<Frame> frames_;
    std::vector<Step> moves_;
    std::vector<uint8_t> autos_;
    std::vector<AutoUndo> autoUndo_;  // parallel to autos_
};

}  // namespace solver::search
