// Costs of the headless driver as scripts and end-to-end tests see them: a whole run from the
// logo to the table scene with the offscreen renderer at 540x960 and 1080x1920, and the dispatch
// of one command. The run is what every end-to-end test pays before it starts testing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/DriverCommands.h"
#include "app/GameMain.h"
#include "engine/DataPaths.h"
#include "engine/sdl/SdlHeadlessHost.h"

namespace {

void StartupToTable(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "klondike-app-bench";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    auto host = [](bool, int w, int h, std::string*) -> std::unique_ptr<engine::IPlatformHost> {
        return std::make_unique<engine::sdl::SdlHeadlessHost>(w, h, 220.0f);
    };
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::istringstream in("{\"cmd\":\"until\",\"state\":\"Start\",\"timeout\":10}\n");
        std::ostringstream out, err;
        app::GameMain::Run(
            {"--headless", "--data-dir", data.string(), "--size", size, "--log-level", "silent"}, host, in,
            out, err);
        benchmark::DoNotOptimize(out.str());
    }
    engine::DataPaths::SetOverride({});
    std::filesystem::remove_all(data);
}
BENCHMARK(StartupToTable)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Iterations(3);

void DispatchLine(benchmark::State& state) {
    const std::string line = "{\"cmd\":\"commands\",\"id\":7}";
    for (auto _ : state) benchmark::DoNotOptimize(app::DriverCommands::DispatchLine(line));
}
BENCHMARK(DispatchLine);

}  // namespace

BENCHMARK_MAIN();
