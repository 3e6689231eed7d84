// Solver::Solve: runs the searches (Search.cpp) in turns with slices of positions that double each
// turn until one decides the deal or the budget runs out, and shortens a win when asked.
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>

#include "solver/Search.h"
#include "solver/SolutionShortener.h"

namespace solver {

namespace {

// The first slice. Small, because the restricted search takes the first turn: on about one won
// deal in sixteen it finds no win in its whole first slice while the complete search then wins
// within a few hundred positions (at 10 000 such deals took 40 to 80 ms instead of 5).
constexpr uint64_t kQuickRoundStates = 500;
// The beam search takes a turn of one slice after each turn of the depth-first searches up to the
// slice of this size (each wider than the one before, about a million positions in all), with a beam as wide
// as its slice divided by this.
constexpr uint64_t kBeamLastSlice = 640'000;
constexpr uint64_t kBeamStatesPerWidth = 200;
// So does a restart of the complete search with its moves in another order (a new order each
// turn), up to the slice of this size (about 250 000 positions in all): a depth-first search that
// took a bad early turn can spend millions of positions under it, while another order often wins
// within a slice. The wins it brings come in its early turns; later ones only cost the lost deals
// time. Its table, like the beam's, lives only for its turn.
constexpr uint64_t kRestartLastSlice = 128'000;
// The round from which a search under draw one with unlimited passes takes turns for deals under
// other rules (a deal lost there is lost under them): after about 32 000 positions of each search.
constexpr uint64_t kRelaxedFirstSlice = 32'000;

}  // namespace

using search::Search;

SolveResult Solver::Solve(const Position& start, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&started]() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const bool timed = options.maxSeconds > 0;
    const auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(timed ? options.maxSeconds : 0.0));
    // Two searches take turns, each resumed where it stopped, with slices of states that double
    // each turn: the restricted one (most wins need no run splits and no cards back from the
    // foundations, and that space is far smaller) and the one with every move. A win in either is
    // a win; the complete search running out of moves proves the deal lost; the restricted one
    // running out only ends its turns. Nothing is searched twice, and the budget counts the
    // positions held by both tables. After them, in the rounds up to kBeamLastSlice, a beam search
    // (Beam) looks for a win along many lines at once, and the complete search starts again with
    // its moves in another order; their tables live only for their turns.
    SolveResult result;
    Search full(options);
    if (full.Start(start, result)) {
        result.states = full.States();
        result.peakTableBytes = full.TableBytes();
        result.seconds = elapsed();
        if (result.verdict == Verdict::Solvable && options.shorten)
            result.moves = SolutionShortener::Shorten(start, options.rules, result.moves);
        return result;
    }
    // Draw one with unlimited passes can play every line of the other rules: the talon keeps its
    // order under all of them, and there any of its cards can be fetched at any time. So a deal
    // lost there is lost under every rule, and that search, far smaller, takes turns too, from
    // round kRelaxedFirstSlice on (most deals are won before), until it proves that or finds a win
    // (which proves nothing for these rules, and ends its turns).
    SolveOptions relaxedOptions = options;
    relaxedOptions.rules = Rules{1, -1};
    // Each search's table is sized for the positions it may hold (its own cap; see the turns below).
    const uint64_t relaxedCap = std::max<uint64_t>(options.maxStates / 4, 1);
    relaxedOptions.maxStates = relaxedCap;
    Search relaxed(relaxedOptions);
    bool relaxedLive = false, relaxedDue = options.rules.draw != 1 || !options.rules.Unlimited();
    uint64_t relaxedSpent = 0;
    const uint64_t restrictedCap = std::max<uint64_t>(options.maxStates / 50, 1);
    SolveOptions restrictedOptions = options;
    restrictedOptions.maxStates = restrictedCap;
    Search restricted(restrictedOptions);
    restricted.SetRestricted(true);
    SolveResult scratch;
    bool restrictedLive = !restricted.Start(start, scratch);
    size_t peakTable = 0;
    uint64_t restrictedSpent = 0;  // positions of the restricted search once it is dropped
    uint64_t beamSpent = 0;        // positions of the beam searches and the restarts
    uint64_t restarts = 0;
    // The positions held by the live tables, which the state budget bounds.
    auto held = [&]() -> uint64_t {
        return full.States() + (restrictedLive ? restricted.States() : 0) +
               (relaxedLive ? relaxed.States() : 0);
    };
    uint64_t slice = kQuickRoundStates;
    Verdict verdict = Verdict::Undecided;
    auto stopped = [&options]() {
        return options.stop != nullptr && options.stop->load(std::memory_order_relaxed);
    };
    for (;;) {
        const uint64_t spent = held();
        if (spent >= options.maxStates || (timed && elapsed() >= options.maxSeconds) || stopped()) break;
        const uint64_t left = options.maxStates - spent;
        if (restrictedLive) {
            // The restricted search keeps at most a fiftieth of the budget (500 000 positions of the
            // default; a thirty-second of the old budget of 16 M): its wins come
            // early (on 1 000 draw-three deals the latest after 310 000 positions), and past that its
            // turns are better spent on the others; it also keeps the tables together (and the
            // complete one while it doubles) within a fixed memory bound.
            const Verdict v =
                restricted.Continue(std::min(restricted.States() + std::min(slice, left), restrictedCap),
                                    deadline, timed, result);
            peakTable = std::max(peakTable, restricted.TableBytes());
            if (v == Verdict::Solvable || v == Verdict::Invalid) {
                verdict = v;
                break;
            }
            if (v == Verdict::Unsolvable || restricted.States() >= restrictedCap) {
                restrictedLive = false;
                restrictedSpent = restricted.States();
                restricted = Search(restrictedOptions);  // its table is no longer needed
            }
        }
        if (relaxedDue && slice >= kRelaxedFirstSlice) {
            relaxedDue = false;
            SolveResult relaxedResult;
            if (!relaxed.Start(start, relaxedResult))
                relaxedLive = true;
            else if (relaxedResult.verdict == Verdict::Unsolvable) {
                verdict = Verdict::Unsolvable;
                break;
            }
        }
        if (relaxedLive) {
            const uint64_t used = held();
            if (used >= options.maxStates) break;
            const Verdict v = relaxed.Continue(
                std::min(relaxed.States() + std::min(slice, options.maxStates - used), relaxedCap), deadline,
                timed, scratch);
            peakTable = std::max(peakTable, relaxed.TableBytes());
            if (v == Verdict::Unsolvable) {
                verdict = v;
                break;
            }
            if (v != Verdict::Undecided || relaxed.States() >= relaxedCap) {
                relaxedLive = false;
                relaxedSpent = relaxed.States();
                relaxed = Search(relaxedOptions);
            }
        }
        const uint64_t spentNow = held();
        if (spentNow >= options.maxStates) break;
        const Verdict v = full.Continue(full.States() + std::min(slice, options.maxStates - spentNow),
                                        deadline, timed, result);
        peakTable = std::max(peakTable, full.TableBytes());
        if (v != Verdict::Undecided) {
            verdict = v;
            break;
        }
        if (full.TableFull() || stopped()) break;  // the budget's memory is spent, or the caller stopped
        // A beam search from the root takes a turn too, with a fresh table each time and a beam
        // twice as wide as the last; it only looks for a win. Most of its wins come in the first
        // turns, and the wider ones would take time the complete search needs to prove a deal lost,
        // so they stop at kBeamLastSlice (a beam of the same width would only search the same again).
        if (slice <= kBeamLastSlice) {
            const uint64_t spentAll = held();
            if (spentAll >= options.maxStates) break;
            const uint64_t limit = std::min(slice, options.maxStates - spentAll);
            Search beam(options);
            SolveResult scratchBeam;
            if (!beam.Start(start, scratchBeam)) {
                const Verdict b = beam.Beam(std::max<uint64_t>(limit / kBeamStatesPerWidth, 1), limit,
                                            deadline, timed, result);
                peakTable = std::max(peakTable, beam.TableBytes());
                beamSpent += beam.States();
                if (b == Verdict::Solvable || b == Verdict::Invalid) {
                    verdict = b;
                    break;
                }
            }
        }
        if (slice <= kRestartLastSlice) {
            const uint64_t spentAll = held();
            if (spentAll >= options.maxStates) break;
            const uint64_t limit = std::min(slice, options.maxStates - spentAll);
            Search again(options);
            again.SetOrderSeed(++restarts);
            SolveResult scratchAgain;
            if (!again.Start(start, scratchAgain)) {
                // It searches every move, only in another order: running out of moves proves
                // the deal lost as well.
                const Verdict b = again.Continue(limit, deadline, timed, result);
                peakTable = std::max(peakTable, again.TableBytes());
                beamSpent += again.States();
                if (b != Verdict::Undecided) {
                    verdict = b;
                    break;
                }
            }
        }
        slice *= 2;
    }
    result.verdict = verdict;
    result.states = full.States() + (restrictedLive ? restricted.States() : restrictedSpent) +
                    (relaxedLive ? relaxed.States() : relaxedSpent) + beamSpent;
    result.peakTableBytes = peakTable;
    if (result.verdict == Verdict::Solvable && options.shorten)
        result.moves = SolutionShortener::Shorten(start, options.rules, result.moves);
    result.seconds = elapsed();
    return result;
}

}  // namespace solver
