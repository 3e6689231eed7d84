// The browser's entry point: the page hands over its options as arguments (the page address's
// query, see web/shell.html), the game starts on the canvas as on the desktop and the browser's
// animation frames run App::Iterate. Player data lives under /data, which the page mounts on
// IndexedDB before this runs; the resources tree is preloaded under /resources.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "app/web/WebClock.h"
#include "app/web/WebDriver.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/sdl/SdlHost.h"

namespace {

std::unique_ptr<engine::App> g_game;

void Frame() {
    g_game->Iterate();
}

}  // namespace

// The page calls this once the second data file (the other face sets, backgrounds, music) is
// in place: art looked for before then is looked for again, and the frame redrawn.
extern "C" EMSCRIPTEN_KEEPALIVE void klondike_files_arrived() {
    if (!g_game) return;
    if (auto* host = dynamic_cast<engine::sdl::SdlHost*>(&g_game->Host()))
        host->context().ForgetMissingImages();
    engine::App::RequestRedraw();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine::Result parsed = app::CommandLine::Parse(args);
    if (!parsed.ok()) {
        engine::Log::Error("klondike: " + parsed.error);
        return app::CommandLine::kExitUsage;
    }
    app::CommandLine::Options options = parsed.options;
    if (options.dataDir.empty()) options.dataDir = "/data";
    if (options.resourcesDir.empty()) options.resourcesDir = "/resources";
    engine::Log::SetConsoleLevel(options.logLevel);

    // The window is the canvas, the size of the page's viewport in CSS pixels; SDL keeps it
    // following the viewport (rotation, resizes) and draws at the device pixel ratio.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    engine::sdl::SdlWindowOptions window;
    window.width = cssWidth > 0 ? static_cast<int>(cssWidth) : options.ResolvedWidth();
    window.height = cssHeight > 0 ? static_cast<int>(cssHeight) : options.ResolvedHeight();
    window.landscape = window.width > window.height;
    std::string error;
    std::unique_ptr<engine::sdl::SdlHost> host = engine::sdl::SdlHost::Create(window, &error);
    if (!host) {
        engine::Log::Error("cannot start the canvas: " + error);
        return 1;
    }
    auto clock = std::make_unique<app::WebClock>();
    app::WebClock& clockRef = *clock;
    g_game = app::GameMain::Boot(options, std::move(host), std::move(clock));
    app::WebDriver::Install(*g_game, clockRef, [](bool hold) {
        if (hold)
            emscripten_pause_main_loop();
        else
            emscripten_resume_main_loop();
    });
    // 0 frames per second: the browser's own animation frames.
    emscripten_set_main_loop(Frame, 0, false);
    EM_ASM({
        if (Module.klondikeStarted) Module.klondikeStarted();
    });
    return 0;
}
