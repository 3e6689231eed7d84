// Service costs. A preference read happens many times a frame (settings are read through the
// store on every access), so it must stay in the tens of nanoseconds; a durable write costs a
// disk sync and should stay within a few milliseconds; a deal record's JSON form is read and
// written at every deal.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace benchrecords {
struct DealRecord {
    std::string DeskCode;
    int WinRate = 0;
    float time = 0.0f;
    std::vector<int> cards;
};
KLONDIKE_JSON_RECORD(DealRecord, DeskCode, WinRate, time, cards)
}  // namespace benchrecords

namespace {

std::filesystem::path ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

void BM_PrefsGetInt(benchmark::State& state) {
    const std::filesystem::path dir = ScratchDirectory();
    engine::PreferenceStore store;
    store.Open(dir);
    for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
    const std::string key = "key117";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, 0));
    store.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsDurableSetString(benchmark::State& state) {
    const std::filesystem::path dir = ScratchDirectory();
    engine::PreferenceStore store;
    store.Open(dir);
    const std::string value(static_cast<size_t>(state.range(0)), 'v');
    int i = 0;
    for (auto _ : state) store.SetString("StreakData", value + std::to_string(i++));
    store.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsDurableSetString)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_JsonDealRecordRoundTrip(benchmark::State& state) {
    benchrecords::DealRecord record{"1,2,3,4,5", 57, 12.5f, {}};
    for (int c = 0; c < 52; ++c) record.cards.push_back(c);
    for (auto _ : state) {
        const std::string text = engine::ToJsonText(record);
        benchmark::DoNotOptimize(engine::FromJsonText<benchrecords::DealRecord>(text));
    }
}
BENCHMARK(BM_JsonDealRecordRoundTrip);

void BM_RandomRange(benchmark::State& state) {
    engine::Random::Seed(1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(0, 52));
}
BENCHMARK(BM_RandomRange);

void BM_ResourcesImageLookup(benchmark::State& state) {
    const std::filesystem::path dir = ScratchDirectory();
    std::filesystem::create_directories(dir / "Skin/theme_0/card");
    std::fclose(std::fopen((dir / "Skin/theme_0/card/1_Spade.png").c_str(), "wb"));
    engine::Resources::SetRoot(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Resources::ImageFile("Skin/theme_0/card/1_Spade", 2.0f));
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ResourcesImageLookup);

}  // namespace

BENCHMARK_MAIN();
