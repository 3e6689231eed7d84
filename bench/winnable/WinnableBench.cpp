// The winnable check's costs. BM_TimeToVerdict searches 1,000 positions taken from random deals
// in play (seeds 1..1000, odd seeds draw three, each walked 0..79 random legal moves from the
// deal) with the game's budget per check (2,000,000 positions, 2 s) and reports the median, p95
// and max time to a verdict, the share decided within 100 ms and the verdicts. The frame
// benchmarks run the frame loop at table size (52 objects with a component each) idle and while
// the worker thread searches a position that takes it the whole budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "flow/WinnableWorker.h"
#include "solver/Board.h"
#include "solver/DealShuffle.h"
#include "solver/Solver.h"

namespace {

using solver::Board;
using solver::Move;
using solver::MoveKind;
using solver::Position;

// Builds one fixed set of positions and measures two separate costs on it: how long each search
// takes, and what a frame costs with and without a search beside it. Samples makes the set by
// walking deals with LegalMoves, which tries candidates on copies of the board. Samples and
// Hardest keep their results in function statics, so a benchmark has to call them before its timed
// loop to leave their cost out. BM_FrameIdle is the baseline that BM_FrameWhileACheckRuns is read
// against, as both drive the same Table.
constexpr int kPositions = 1000;

// The draw has to be the one the position was played with, which is why Sample carries it. Each
// call returns a fresh value, so Hardest can lower maxStates on its own copy.
solver::SolveOptions GameBudget(int draw) {
    solver::SolveOptions options;
    options.rules = solver::Rules{draw, -1};
    options.maxStates = 2'000'000;
    options.maxSeconds = 2.0;
    return options;
}

// Every legal move of the table, as the board takes them.
std::vector<Move> LegalMoves(const Board& board) {
    // Candidates are gathered loosely, even moves from a pile onto itself; the board's own rules
    // sort them out at the end.
    const Position& p = board.GetPosition();
    std::vector<Move> candidates;
    if (!p.stock.empty()) {
        // A short stock turns what is left: with draw three and two cards remaining, n is 2 and
        // the move names stock[1], the last card turned.
        const int n = std::min<int>(board.GetRules().draw, static_cast<int>(p.stock.size()));
        candidates.push_back({MoveKind::Turn, -1, -1, p.stock[n - 1], static_cast<uint8_t>(n)});
    } else if (!p.waste.empty()) {
        candidates.push_back({MoveKind::Recycle, -1, -1, 0, 0});
    }
    for (int8_t to = 0; to < 7; ++to) {
        if (!p.waste.empty()) candidates.push_back({MoveKind::WasteToTableau, -1, to, p.waste.back(), 1});
        for (int8_t from = 0; from < 7; ++from) {
            const auto& pile = p.tableau[from];
            // Starting at the face-down count offers only face-up cards. A pile of six with four
            // face down gives k = 4 moving two cards and k = 5 moving one.
            for (size_t k = p.faceDown[from]; k < pile.size(); ++k)
                candidates.push_back(
                    {MoveKind::TableauToTableau, from, to, pile[k], static_cast<uint8_t>(pile.size() - k)});
        }
        for (int8_t slot = 0; slot < 4; ++slot)
            if (!p.foundations[slot].empty())
                candidates.push_back(
                    {MoveKind::FoundationToTableau, slot, to, p.foundations[slot].back(), 1});
    }
    for (int8_t slot = 0; slot < 4; ++slot) {
        if (!p.waste.empty())
            candidates.push_back({MoveKind::WasteToFoundation, -1, slot, p.waste.back(), 1});
        for (int8_t from = 0; from < 7; ++from)
            if (!p.tableau[from].empty())
                candidates.push_back({MoveKind::TableauToFoundation, from, slot, p.tableau[from].back(), 1});
    }
    std::vector<Move> legal;
    for (const Move& m : candidates) {
        // Apply changes the board when it takes a move, so each candidate gets its own copy. A
        // result that tests false means the move was taken.
        Board copy = board;
        if (!copy.Apply(m)) legal.push_back(m);
    }
    return legal;
}

struct Sample {
    Position position;
    int draw;
};

// Built on the first call and never changed afterwards, so the references and the pointer that
// Hardest keeps into the vector stay valid.
const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> list;
        for (int i = 1; i <= kPositions; ++i) {
            const int draw = i % 2 ? 3 : 1;
            Board board(Position::FromDeal(solver::DealShuffle::Deal(static_cast<uint64_t>(i))),
                        solver::Rules{draw, -1});
            // The standard fixes the output sequence of mt19937, and taking remainders avoids the
            // library's distributions, whose results differ between implementations. The same seed
            // therefore draws the same numbers everywhere.
            std::mt19937 rng(static_cast<uint32_t>(i));
            const int steps = static_cast<int>(rng() % 80);
            for (int s = 0; s < steps; ++s) {
                const std::vector<Move> legal = LegalMoves(board);
                // A position without a legal move ends the walk early, so a sample may lie fewer
                // than `steps` moves from its deal.
                if (legal.empty()) break;
                board.Apply(legal[rng() % legal.size()]);
            }
            list.push_back({board.GetPosition(), draw});
        }
        return list;
    }();
    return samples;
}

void BM_TimeToVerdict(benchmark::State& state) {
    const std::vector<Sample>& samples = Samples();
    std::vector<double> ms;
    int yes = 0, no = 0, undecided = 0;
    for (auto _ : state) {
        // Everything is reset on each pass, so the counters describe the last pass only.
        ms.clear();
        yes = no = undecided = 0;
        for (const Sample& sample : samples) {
            const auto start = std::chrono::steady_clock::now();
            const solver::SolveResult result =
                solver::Solver::Solve(sample.position, GameBudget(sample.draw));
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (result.verdict == solver::Verdict::Solvable)
                ++yes;
            else if (result.verdict == solver::Verdict::Unsolvable)
                ++no;
            else
                ++undecided;
        }
    }
    std::sort(ms.begin(), ms.end());
    // With 1,000 sorted times the median is ms[500] and p95 is ms[950].
    const size_t n = ms.size();
    state.counters["median_ms"] = ms[n / 2];
    state.counters["p95_ms"] = ms[n * 95 / 100];
    state.counters["max_ms"] = ms.back();
    // lower_bound finds the first time of 100 ms or more, so its index counts the searches below
    // that: index 870 of 1,000 gives 0.87.
    state.counters["within_100ms"] =
        static_cast<double>(std::lower_bound(ms.begin(), ms.end(), 100.0) - ms.begin()) /
        static_cast<double>(n);
    state.counters["yes"] = yes;
    state.counters["no"] = no;
    state.counters["undecided"] = undecided;
}
// One iteration is already a full pass over the samples; without the fixed count the library would
// choose how often to repeat it.
BENCHMARK(BM_TimeToVerdict)->Iterations(1)->Unit(benchmark::kSecond);

class Ticker : public engine::Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

struct Table {
    // The member initializer runs before the constructor's body, so the app exists by the time the
    // objects are created.
    engine::App app{std::make_unique<engine::NullHost>(), std::make_unique<engine::FixedStepClock>()};
    Table() {
        engine::GameObject* root = engine::GameObject::Create("table");
        for (int i = 0; i < 52; ++i)
            engine::GameObject::Create("card", &root->transform())->AddComponent<Ticker>();
        // One frame runs here so that first-frame work stays out of the timed loops.
        app.Iterate();
    }
};

// The sample whose search takes longest: the worker is kept busy for the whole run.
const Sample& Hardest() {
    static const Sample* hardest = [] {
        const Sample* best = &Samples().front();
        // Starting below zero lets the first undecided sample win whatever its time. If every
        // sample is decided, the first one is returned.
        double longest = -1;
        for (const Sample& sample : Samples()) {
            solver::SolveOptions quick = GameBudget(sample.draw);
            // A tenth of the game's positions keeps the choice cheap. Only samples still undecided
            // at that point compete, and the slowest of them wins.
            quick.maxStates = 200'000;
            const solver::SolveResult r = solver::Solver::Solve(sample.position, quick);
            if (r.verdict == solver::Verdict::Undecided && r.seconds > longest) {
                longest = r.seconds;
                best = &sample;
            }
        }
        return best;
    }();
    return *hardest;
}

void BM_FrameIdle(benchmark::State& state) {
    Table table;
    for (auto _ : state) table.app.Iterate();
}
BENCHMARK(BM_FrameIdle);

void BM_FrameWhileACheckRuns(benchmark::State& state) {
    // Called before the loop because the first call runs a search on every sample.
    const Sample& sample = Hardest();
    Table table;
    WinnableWorker worker;
    uint64_t ticket = 0;
    int64_t busyFrames = 0;
    for (auto _ : state) {
        // The game's frame asks for the answer and hands over a new position when it has one.
        if (!worker.Busy()) worker.Submit(++ticket, sample.position, GameBudget(sample.draw));
        benchmark::DoNotOptimize(worker.TakeAnswer());
        table.app.Iterate();
        // Checked after the frame, so a frame during which the search ended does not count as
        // busy. A busy_share near 1 means the frame times really were taken beside a running
        // search.
        if (worker.Busy()) ++busyFrames;
    }
    worker.Cancel();
    state.counters["busy_share"] = static_cast<double>(busyFrames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWhileACheckRuns);

}  // namespace

BENCHMARK_MAIN();
