// A board of one million records on each store, and the top-ten read of each ranking order
// (the highest scores, the fewest moves, the best times) timed by Google Benchmark.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>

#include "TempPostgres.h"
#include "server/StoreFactory.h"

using namespace klondike_server;

namespace {

// Times the ten-record query against large seeded stores. main seeds a SQLite store, and a
// PostgreSQL one when it can be had, then registers three benchmarks on each before running them
// all. The benchmarks keep plain pointers to the stores, so main must own both stores until the
// run is over.
constexpr int kRecords = 1'000'000;
const char* const kBoard = "15_3_2024";

std::unique_ptr<Store> Seeded(const std::string& url) {
    auto store = OpenStore(url);
    // The fixed seed gives both stores the same records, so their timings compare like with like.
    std::mt19937_64 random(42);
    std::vector<UserRecord> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        const std::string uid = "user" + std::to_string(i);
        // Scores run from 0 to 49999, times from 30 to 3629.999 in steps of a thousandth, moves
        // from 100 to 499. With so few move counts, many records tie.
        records.push_back({uid, uid.substr(0, 11), static_cast<long long>(random() % 50000),
                           30 + static_cast<double>(random() % 3600000) / 1000,
                           100 + static_cast<long long>(random() % 400)});
    }
    // The same records go into each ranking, one PutRecords call apiece, so a ranking is filled in
    // a single transaction.
    for (Ranking r : {Ranking::HeighScore, Ranking::FewestMove, Ranking::BestTime})
        store->PutRecords(r, kBoard, records);
    return store;
}

void TopTen(benchmark::State& state, Store* store, Ranking ranking, OrderKey key, bool last) {
    const RankingQuery query{ranking, kBoard, key, last, 10};
    for (auto _ : state) {
        auto records = store->Query(query);
        // A short answer would make the timing meaningless, so it is reported as an error.
        if (records.size() != 10) state.SkipWithError("not ten records");
        benchmark::DoNotOptimize(records);
    }
}

void Register(const std::string& name, Store* store) {
    benchmark::RegisterBenchmark((name + "/HeighScore_last10_by_score").c_str(), TopTen, store,
                                 Ranking::HeighScore, OrderKey::score, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/FewestMove_first10_by_moves").c_str(), TopTen, store,
                                 Ranking::FewestMove, OrderKey::moves, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/BestTime_first10_by_time").c_str(), TopTen, store,
                                 Ranking::BestTime, OrderKey::time, false)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/klondike-ranking-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    std::cerr << "seeding " << kRecords << " records into each ranking of each store...\n";
    auto sqlite = Seeded(std::string("sqlite:") + pattern + "/bench.db");
    Register("sqlite", sqlite.get());
    std::unique_ptr<Store> postgres;
    auto& pg = klondike_server::testing::TempPostgres::Shared();
    if (pg.Skipped().empty() && pg.Failed().empty()) {
        postgres = Seeded(pg.NewDatabase());
        Register("postgresql", postgres.get());
    } else {
        std::cerr << "no PostgreSQL: " << pg.Skipped() << pg.Failed() << "\n";
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The PostgreSQL store is released before its shared server is stopped, and the SQLite store
    // before the directory holding its file is removed.
    postgres.reset();
    klondike_server::testing::TempPostgres::StopShared();
    sqlite.reset();
    std::filesystem::remove_all(pattern);
    return 0;
}
