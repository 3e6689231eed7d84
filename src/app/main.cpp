// The klondike executable: hands the command line, the platform's hosts and the standard streams
// to the game's start-up.
#include <iostream>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "engine/Log.h"
#include "engine/sdl/SdlHeadlessHost.h"
#include "engine/sdl/SdlHost.h"

namespace {

// Phone-like density for the default 540x960 window; the headless surface reports the same.
constexpr float kHeadlessDpi = 220;

std::unique_ptr<engine::IPlatformHost> MakeHost(bool headless, int width, int height, std::string* error) {
    if (headless) {
        auto host = std::make_unique<engine::sdl::SdlHeadlessHost>(width, height, kHeadlessDpi);
        // Without a software renderer the game still runs (frames are skipped); screenshot says why.
        if (!host->ready()) engine::Log::Warning("headless: no software renderer, frames will not be drawn");
        return host;
    }
    engine::sdl::SdlWindowOptions options;
    options.landscape = width > height;
    options.width = width;
    options.height = height;
    return engine::sdl::SdlHost::Create(options, error);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::GameMain::Run(args, MakeHost, std::cin, std::cout, std::cerr);
}
