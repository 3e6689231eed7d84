// Logging an event on the game thread must stay cheap (goal: under 2 µs) and never wait for the
// disk: HostedAnalytic queues the event for the analytics and attribution sinks, whose writer
// threads turn it into a JSON line. Each benchmark reports the heap allocations the calling thread
// made per call ("allocs"); the writer threads' own allocations are not counted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "core/HostedAnalytic.h"
#include "engine/AnalyticsSink.h"

namespace {
thread_local long long t_allocations = 0;
}  // namespace

// GCC takes free() of what this operator new returns for a mismatch once both are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using EV = EventName::EVName;

std::filesystem::path ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

// The two sinks open on a scratch folder for the benchmark's run, closed and removed after it.
class OpenSinks {
public:
    OpenSinks() : dir_(ScratchDirectory()) {
        engine::AnalyticsSink::Instance().Open(dir_);
        engine::AnalyticsSink::Attribution().Open(dir_, engine::AnalyticsSink::kAttributionFileName);
    }
    ~OpenSinks() {
        engine::AnalyticsSink::Instance().Close();
        engine::AnalyticsSink::Attribution().Close();
        // The events kept for the driver go too.
        engine::AnalyticsSink::Instance().TakeEvents();
        engine::AnalyticsSink::Attribution().TakeEvents();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

template <class F>
void Measure(benchmark::State& state, F&& log) {
    OpenSinks sinks;
    const long long before = t_allocations;
    for (auto _ : state) log();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(t_allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_LogEventWithoutParameters(benchmark::State& state) {
    Measure(state, [] { HostedAnalytic::LogEvent(EV::tap_setting_btn); });
}
BENCHMARK(BM_LogEventWithoutParameters);

void BM_LogEventOneParameter(benchmark::State& state) {
    Measure(state, [] { HostedAnalytic::LogEvent(EV::tap_setting_music, "id_switch_status", 1); });
}
BENCHMARK(BM_LogEventOneParameter);

// The deal's end event: fifteen parameters, a few of them texts.
void BM_LogEventDealEnd(benchmark::State& state) {
    Measure(state, [] {
        HostedAnalytic::Parameters list;
        list.reserve(15);
        list.emplace_back("mode_name", std::string("WiningMode"));
        list.emplace_back("id_deal", std::string("onecard_85_17"));
        list.emplace_back("win_rate_deal", int64_t{85});
        list.emplace_back("game_result", std::string("win"));
        for (const char* name : {"three_card", "timer_mode", "vegas_cumul", "no_move_count", "undo_count",
                                 "hint_count", "time", "scores", "moves", "quit_game", "stock_card"})
            list.emplace_back(name, int64_t{3});
        HostedAnalytic::LogEvent(EV::display_end_game_scrn, std::move(list));
    });
}
BENCHMARK(BM_LogEventDealEnd);

}  // namespace

BENCHMARK_MAIN();
