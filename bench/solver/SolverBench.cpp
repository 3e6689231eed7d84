// Solver benchmark. Two ways to run it:
//   solver_bench --deals 1000 --draw 1|3 [--first S] [--passes N] [--budget-states N] [--budget-seconds S]
//                [--verbose] [--cpu-time]
//       solves the deals of seeds S..S+N-1 (S = 1 by default) one by one and prints the median, mean and
//       maximum time, the verdict counts, states searched and the peak resident memory; with
//       --cpu-time the times are the processor time the process spent on each deal instead of the
//       wall-clock time, which on a loaded machine also counts the time it waited for a core;
//   solver_bench --benchmark_...  (any Google Benchmark flag, or no flag at all)
//       runs the Google Benchmark cases below on a small fixed set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "solver/DealShuffle.h"
#include "solver/Replay.h"
#include "solver/Solver.h"

namespace {

// Peak resident set of this process in kB, from /proc (0 where that is not available).
long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int RunDealSet(int first, int deals, int draw, int passes, uint64_t budgetStates, double budgetSeconds,
               bool verbose, bool cpuTime) {
    solver::SolveOptions options;
    options.rules.draw = draw;
    options.rules.maxRecycles = passes < 0 ? -1 : passes - 1;
    options.maxStates = budgetStates;
    options.maxSeconds = budgetSeconds;
    std::vector<double> ms;
    int solvable = 0, unsolvable = 0, undecided = 0, invalid = 0, badReplays = 0;
    uint64_t states = 0, maxStates = 0;
    size_t maxTable = 0;
    int slowest = 0;
    for (int seed = first; seed < first + deals; ++seed) {
        solver::DeskCode deal = solver::DealShuffle::Deal(static_cast<uint64_t>(seed));
        const std::clock_t cpuStart = std::clock();
        solver::SolveResult r = solver::Solver::SolveDeal(deal, options);
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        ms.push_back(cpuTime ? cpuMs : r.seconds * 1000.0);
        if (ms.back() >= ms[static_cast<size_t>(slowest)]) slowest = seed - first;
        states += r.states;
        maxStates = std::max(maxStates, r.states);
        maxTable = std::max(maxTable, r.peakTableBytes);
        switch (r.verdict) {
            case solver::Verdict::Solvable:
                ++solvable;
                if (solver::Verify(solver::Position::FromDeal(deal), options.rules, r.moves)) ++badReplays;
                break;
            case solver::Verdict::Unsolvable:
                ++unsolvable;
                break;
            case solver::Verdict::Undecided:
                ++undecided;
                break;
            case solver::Verdict::Invalid:
                ++invalid;
                break;
        }
        if (verbose)
            std::printf("seed %d %s %.3f ms %llu states %zu moves\n", seed, solver::VerdictName(r.verdict),
                        ms.back(), static_cast<unsigned long long>(r.states), r.moves.size());
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double v : ms) total += v;
    const double median = sorted.empty() ? 0.0
                          : sorted.size() % 2
                              ? sorted[sorted.size() / 2]
                              : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
    std::printf("draw %d, passes %s, deals %d (seeds %d..%d)\n", draw,
                passes < 0 ? "unlimited" : std::to_string(passes).c_str(), deals, first, first + deals - 1);
    std::printf("  solvable %d, unsolvable %d, undecided %d, invalid %d, bad replays %d\n", solvable,
                unsolvable, undecided, invalid, badReplays);
    std::printf("  time ms: median %.3f, mean %.3f, p99 %.1f, max %.1f (seed %d)\n", median,
                ms.empty() ? 0.0 : total / static_cast<double>(ms.size()),
                sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)],
                sorted.empty() ? 0.0 : sorted.back(), slowest + first);
    std::printf("  states: mean %.0f, max %llu; largest table %.1f MB; peak RSS %.1f MB\n",
                deals ? static_cast<double>(states) / deals : 0.0, static_cast<unsigned long long>(maxStates),
                static_cast<double>(maxTable) / 1048576.0, static_cast<double>(PeakRssKb()) / 1024.0);
    return undecided + invalid + badReplays == 0 ? 0 : 1;
}

void BM_SolveSeeds(benchmark::State& state) {
    solver::SolveOptions options;
    options.rules.draw = static_cast<int>(state.range(0));
    options.maxStates = 200'000;  // a throughput case: hard deals stop early instead of dominating
    for (auto _ : state)
        for (uint64_t seed = 1; seed <= 20; ++seed)
            benchmark::DoNotOptimize(
                solver::Solver::SolveDeal(solver::DealShuffle::Deal(seed), options).verdict);
}
BENCHMARK(BM_SolveSeeds)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int first = 1, deals = 0, draw = 1, passes = -1;
    uint64_t budgetStates = solver::SolveOptions{}.maxStates;  // the library's default
    double budgetSeconds = 0;
    bool verbose = false, cpuTime = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--first")
            first = std::atoi(value());
        else if (arg == "--deals")
            deals = std::atoi(value());
        else if (arg == "--draw")
            draw = std::atoi(value());
        else if (arg == "--passes")
            passes = std::atoi(value());
        else if (arg == "--budget-states")
            budgetStates = std::strtoull(value(), nullptr, 10);
        else if (arg == "--budget-seconds")
            budgetSeconds = std::atof(value());
        else if (arg == "--verbose")
            verbose = true;
        else if (arg == "--cpu-time")
            cpuTime = true;
    }
    if (deals > 0)
        return RunDealSet(first, deals, draw, passes, budgetStates, budgetSeconds, verbose, cpuTime);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
