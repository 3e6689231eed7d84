// dealgen: builds the prepared deal library from fixed seeds. Every candidate deal comes from our
// shuffle (seed 1, 2, ...); it is kept only when the solver proves it winnable, and it is rated
// by the simulated player's win rate over a fixed number of playouts. The winning folders take
// the rated deals by win rate, the daily deals take middling ones, the fallback deal the first
// daily candidate left over. Output is a pure function of the seeds and the budgets (no clock
// is consulted), so a rerun rewrites the same bytes. Run it by hand and commit data/deals/:
//
//   dealgen [--out DIR] [--per-folder N] [--threads N] [--max-seeds N] [--quiet]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dealgen/Playout.h"
#include "klondike-solve/DealFile.h"
#include "solver/DealShuffle.h"
#include "solver/Replay.h"
#include "solver/SolutionShortener.h"
#include "solver/Solver.h"

namespace {

constexpr int kFolders = 101;
constexpr int kPlayouts = 100;
constexpr int kDailyDays = 366;
constexpr uint64_t kSeedBase = 7'000'000;  // candidate k is the deal of seed kSeedBase + k
constexpr uint64_t kPlayoutSeedSalt = 0x5EED5EEDULL;
constexpr uint64_t kSolveStates = 300'000;  // per draw mode; a deal undecided within it is skipped
constexpr int kDailyMinRate = 30;
constexpr int kDailyMaxRate = 70;

struct Candidate {
    uint64_t seed = 0;
    solver::DeskCode deal{};
    bool draw1 = false;
    bool draw3 = false;
    std::vector<solver::Move> solution;  // draw one
    dealfile::DealStats stats;
};

solver::SolveOptions Options(int draw) {
    solver::SolveOptions options;
    options.rules.draw = draw;
    options.maxStates = kSolveStates;
    options.maxSeconds = 0;  // budgets in states only, so the outcome does not depend on the machine
    return options;
}

// Everything about one seed; a pure function of it.
Candidate Evaluate(uint64_t seed) {
    Candidate c;
    c.seed = seed;
    c.deal = solver::DealShuffle::Deal(seed);
    const solver::Position start = solver::Position::FromDeal(c.deal);
    solver::SolveResult one = solver::Solver::Solve(start, Options(1));
    if (one.verdict != solver::Verdict::Solvable || solver::Verify(start, Options(1).rules, one.moves))
        return c;
    c.draw1 = true;
    c.solution = one.moves;
    dealfile::DealStats& s = c.stats;
    s.TestRun = kPlayouts;
    long long winSteps = 0, decisions = 0, choices = 0;
    for (int i = 0; i < kPlayouts; ++i) {
        dealgen::PlayoutResult r = dealgen::Playout::Play(
            start, solver::Rules{}, (seed * 1000003ULL) ^ (kPlayoutSeedSalt + static_cast<uint64_t>(i)));
        decisions += r.decisions;
        choices += r.choices;
        if (!r.won) continue;
        ++s.WinCount;
        winSteps += r.moves;
        s.MinWinStep = s.WinCount == 1 ? r.moves : std::min(s.MinWinStep, r.moves);
        s.MaxWinStep = std::max(s.MaxWinStep, r.moves);
    }
    s.WinRate = s.WinCount * 100 / kPlayouts;
    s.AvgWinStep = s.WinCount ? static_cast<int>(winSteps / s.WinCount) : 0;
    s.AvgChoice = decisions ? static_cast<int>((choices + decisions / 2) / decisions) : 0;
    for (const auto& move : c.solution)
        if (move.kind == solver::MoveKind::FoundationToTableau) ++s.MoveFromFoudation;
    return c;
}

// Draw three is asked only of the deals that are kept.
void CheckDrawThree(Candidate& c) {
    const solver::Position start = solver::Position::FromDeal(c.deal);
    solver::SolveResult three = solver::Solver::Solve(start, Options(3));
    c.draw3 =
        three.verdict == solver::Verdict::Solvable && !solver::Verify(start, Options(3).rules, three.moves);
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// A stored solution is the draw-one win with its detours left out, checked once more.
dealfile::DealRecord Record(const Candidate& c, bool withSolution) {
    dealfile::DealRecord record;
    record.deskCode = c.deal;
    record.stats = c.stats;
    if (withSolution) {
        const solver::Position start = solver::Position::FromDeal(c.deal);
        std::vector<solver::Move> moves =
            solver::SolutionShortener::Shorten(start, solver::Rules{}, c.solution);
        if (solver::Verify(start, solver::Rules{}, moves)) moves = c.solution;
        record.stats->MoveFromFoudation =
            static_cast<int>(std::count_if(moves.begin(), moves.end(), [](const solver::Move& m) {
                return m.kind == solver::MoveKind::FoundationToTableau;
            }));
        record.winMove = solver::WinMove::FromMoves(start, solver::Rules{}, moves);
    }
    return record;
}

// Daily difficulty wanders through the middle band over the year instead of sitting still.
int DailyTarget(int day) {
    return 40 + (day * 37) % 21;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "data/deals";
    int perFolder = 20;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    uint64_t maxSeeds = 2'000'000;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (arg == "--out")
            out = value();
        else if (arg == "--per-folder")
            perFolder = std::atoi(value());
        else if (arg == "--threads")
            threads = std::max(1, std::atoi(value()));
        else if (arg == "--max-seeds")
            maxSeeds = std::strtoull(value(), nullptr, 10);
        else if (arg == "--quiet")
            quiet = true;
        else {
            std::fprintf(
                stderr,
                "usage: dealgen [--out DIR] [--per-folder N] [--threads N] [--max-seeds N] [--quiet]\n");
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();

    std::vector<std::vector<Candidate>> folders(kFolders);
    std::vector<Candidate> dailyPool;
    const size_t dailyWanted = kDailyDays + 1;  // the days and the fallback deal
    uint64_t examined = 0, winnable = 0;
    auto complete = [&]() {
        if (dailyPool.size() < dailyWanted) return false;
        for (const auto& f : folders)
            if (static_cast<int>(f.size()) < perFolder) return false;
        return true;
    };

    // Seeds are evaluated in parallel batches but accepted strictly in seed order, so the thread
    // count never changes the result.
    const uint64_t batch = 512;
    for (uint64_t next = 1; next <= maxSeeds && !complete(); next += batch) {
        std::vector<Candidate> results(batch);
        std::atomic<uint64_t> cursor{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&]() {
                for (uint64_t k = cursor++; k < batch; k = cursor++)
                    results[k] = Evaluate(kSeedBase + next + k);
            });
        for (auto& thread : pool) thread.join();

        // Draw three is checked, in parallel too, for the candidates that a folder or the daily
        // pool would take. Whether one is taken depends on those before it, so the order is kept.
        std::vector<size_t> wanted;
        {
            std::vector<int> counts(kFolders);
            for (int f = 0; f < kFolders; ++f) counts[f] = static_cast<int>(folders[f].size());
            for (size_t k = 0; k < results.size(); ++k) {
                if (!results[k].draw1) continue;
                int rate = results[k].stats.WinRate;
                if (counts[rate] < perFolder || (rate >= kDailyMinRate && rate <= kDailyMaxRate))
                    wanted.push_back(k);
            }
        }
        cursor = 0;
        pool.clear();
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&]() {
                for (uint64_t k = cursor++; k < wanted.size(); k = cursor++)
                    CheckDrawThree(results[wanted[k]]);
            });
        for (auto& thread : pool) thread.join();

        for (auto& c : results) {
            ++examined;
            if (!c.draw1) continue;
            ++winnable;
            const int rate = c.stats.WinRate;
            if (c.draw3 && static_cast<int>(folders[rate].size()) < perFolder) {
                folders[rate].push_back(c);
            } else if (c.draw3 && rate >= kDailyMinRate && rate <= kDailyMaxRate &&
                       dailyPool.size() < dailyWanted) {
                dailyPool.push_back(c);
            }
        }
        if (!quiet) {
            int full = 0;
            for (const auto& f : folders) full += static_cast<int>(f.size()) >= perFolder;
            std::fprintf(stderr, "seeds %llu, winnable %llu, folders full %d/%d, daily %zu/%zu\n",
                         static_cast<unsigned long long>(examined), static_cast<unsigned long long>(winnable),
                         full, kFolders, dailyPool.size(), dailyWanted);
        }
    }

    // Folders that stayed short are reported; the count list tells the game what each holds.
    const std::filesystem::path root(out);
    std::string counts = "[";
    int shortFolders = 0;
    for (int f = 0; f < kFolders; ++f) {
        const auto& deals = folders[f];
        for (size_t n = 0; n < deals.size(); ++n)
            WriteText(root / "TextData" / "winning" / std::to_string(f) / (std::to_string(n) + ".json"),
                      dealfile::WriteDeal(Record(deals[n], false)));
        if (static_cast<int>(deals.size()) < perFolder) ++shortFolders;
        counts += std::string(f ? "," : "") + "{\"maxdeal1Card\":" + std::to_string(deals.size()) +
                  ",\"maxdeal3Card\":" + std::to_string(deals.size()) + "}";
    }
    counts += "]\n";
    WriteText(root / "TextData" / "DealDataCount.json", counts);

    // Each day takes the unused pool deal nearest its target rate (the earliest seed on ties).
    std::vector<bool> used(dailyPool.size(), false);
    int daysWritten = 0;
    for (int day = 1; day <= kDailyDays; ++day) {
        int best = -1;
        for (size_t k = 0; k < dailyPool.size(); ++k) {
            if (used[k]) continue;
            if (best < 0 ||
                std::abs(dailyPool[k].stats.WinRate - DailyTarget(day)) <
                    std::abs(dailyPool[static_cast<size_t>(best)].stats.WinRate - DailyTarget(day)))
                best = static_cast<int>(k);
        }
        if (best < 0) break;
        used[static_cast<size_t>(best)] = true;
        WriteText(root / "JsonData" / "Daily" / ("desk1_" + std::to_string(10000 + day) + ".json"),
                  dealfile::WriteDeal(Record(dailyPool[static_cast<size_t>(best)], true)));
        ++daysWritten;
    }
    for (size_t k = 0; k < dailyPool.size(); ++k)
        if (!used[k]) {
            WriteText(root / "JsonData" / "Desk" / "desk1_13_100.json",
                      dealfile::WriteDeal(Record(dailyPool[k], true)));
            break;
        }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "examined %llu seeds, %llu winnable in draw one; %d folders short of %d deals; %d daily deals\n",
        static_cast<unsigned long long>(examined), static_cast<unsigned long long>(winnable), shortFolders,
        perFolder, daysWritten);
    std::printf("folder sizes:");
    for (int f = 0; f < kFolders; ++f) std::printf(" %d:%zu", f, folders[f].size());
    std::printf("\ngeneration time %.1f s on %d threads\n", seconds, threads);
    return shortFolders == 0 && daysWritten == kDailyDays ? 0 : 1;
}
