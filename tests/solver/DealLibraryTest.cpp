// The committed deal library under data/deals/: the count list matches the folders, every deal
// is a permutation rated into its folder, stored solutions replay to a win, and a sample of
// deals is solved again in both draw modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "klondike-solve/DealFile.h"
#include "solver/Replay.h"
#include "solver/Solver.h"

namespace dealfile {
namespace {

// Built from the source directory fixed at compile time, so the tests find the deals whatever
// directory they are run from.
const std::filesystem::path kDeals = std::filesystem::path(KLONDIKE_SOURCE_DIR) / "data" / "deals";

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failure the
// caller still gets a record, possibly without stats or solution, so callers check those before
// using them.
DealRecord Load(const std::filesystem::path& path) {
    DealRecord record;
    auto text = ReadFile(path.string());
    EXPECT_TRUE(text.has_value()) << path;
    if (text) {
        EXPECT_EQ(ParseDeal(*text, record), std::nullopt) << path;
    }
    return record;
}

// A failed ASSERT leaves only this helper, so a loop calling it goes on and reports the other bad
// files too.
void ExpectStoredSolutionWins(const DealRecord& record, const std::filesystem::path& path) {
    ASSERT_TRUE(record.winMove.has_value()) << path;
    const solver::Position start = solver::Position::FromDeal(record.deskCode);
    std::vector<solver::Move> moves;
    // Turns the stored steps into solver moves under the default rules. Like Verify below, it
    // returns nullopt when all went well.
    ASSERT_EQ(record.winMove->ToMoves(start, solver::Rules{}, moves), std::nullopt) << path;
    EXPECT_EQ(solver::Verify(start, solver::Rules{}, moves), std::nullopt) << path;
}

TEST(DealLibrary, CountListMatchesTheWinningFolders) {
    auto text = ReadFile((kDeals / "TextData" / "DealDataCount.json").string());
    ASSERT_TRUE(text.has_value());
    // With exceptions off, broken JSON gives a discarded value, which is not an array and so fails
    // the next check.
    nlohmann::json counts = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(counts.is_array());
    // One entry for each win rate from 0 to 100, both included; the index is the folder's name.
    ASSERT_EQ(counts.size(), 101u);
    for (int f = 0; f <= 100; ++f) {
        const auto folder = kDeals / "TextData" / "winning" / std::to_string(f);
        const int one = counts[f]["maxdeal1Card"].get<int>();
        const int three = counts[f]["maxdeal3Card"].get<int>();
        EXPECT_GE(one, 20) << "folder " << f;
        EXPECT_GE(three, 2) << "folder " << f;
        EXPECT_LE(three, one) << "folder " << f;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files += entry.path().extension() == ".json";
        // Together with the loop below this rules out gaps and strays: a count of 20 needs exactly
        // 20 JSON files, and 0.json to 19.json must all load.
        EXPECT_EQ(files, one) << "folder " << f;
        for (int n = 0; n < one; ++n) {
            const auto path = folder / (std::to_string(n) + ".json");
            DealRecord record = Load(path);
            ASSERT_TRUE(record.stats.has_value()) << path;
            EXPECT_EQ(record.stats->WinRate, f) << path;
            // Integer division drops the fraction, so a deal won 2 times in 3 runs would belong in
            // folder 66, not 67.
            EXPECT_EQ(record.stats->WinCount * 100 / record.stats->TestRun, f) << path;
        }
    }
}

TEST(DealLibrary, DailyAndFallbackDealsCarryWinningSolutions) {
    for (int day = 1; day <= 366; ++day) {
        // Day 1 reads desk1_10001.json and day 366 reads desk1_10366.json.
        const auto path = kDeals / "JsonData" / "Daily" / ("desk1_" + std::to_string(10000 + day) + ".json");
        ExpectStoredSolutionWins(Load(path), path);
    }
    const auto fallback = kDeals / "JsonData" / "Desk" / "desk1_13_100.json";
    ExpectStoredSolutionWins(Load(fallback), fallback);
}

TEST(DealLibrary, SampleSolvesAgainInBothDrawModes) {
    // Takes the first deal of folders 0, 10 and so on up to 100: eleven deals, each solved twice.
    for (int f = 0; f <= 100; f += 10) {
        const auto path = kDeals / "TextData" / "winning" / std::to_string(f) / "0.json";
        DealRecord record = Load(path);
        for (int draw : {1, 3}) {
            solver::SolveOptions options;
            options.rules.draw = draw;
            // Bounds the search. The verdict must still be Solvable, so a solver change that needs
            // more states than this for a sampled deal fails here.
            options.maxStates = 2'000'000;
            solver::SolveResult r = solver::Solver::SolveDeal(record.deskCode, options);
            ASSERT_EQ(r.verdict, solver::Verdict::Solvable) << path << " draw " << draw;
            EXPECT_EQ(solver::Verify(solver::Position::FromDeal(record.deskCode), options.rules, r.moves),
                      std::nullopt);
        }
    }
}

}  // namespace
}  // namespace dealfile
