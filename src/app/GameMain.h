// The game's start: reads the command line, sets up the log, the data directory, the preference
// store, the analytics sink, the random seed, sound, the host (window or headless) and the frame
// clock, registers the scenes, opens the logo scene, then runs the window's loop or the headless
// driver until the game ends. main() only hands it the host factory and the streams.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Clock.h"
#include "engine/PlatformHost.h"

namespace engine {
class App;
}

namespace app {

class GameMain {
public:
    // Makes the window host (headless false) or the offscreen host (headless true) of the given
    // size; nullptr with error set when it cannot.
    using HostFactory = std::function<std::unique_ptr<engine::IPlatformHost>(bool headless, int width,
                                                                             int height, std::string* error)>;

    // args excludes the program name. in: driver commands when no --script is given; out: help,
    // version and driver answers; err: command-line errors.
    static int Run(const std::vector<std::string>& args, const HostFactory& makeHost, std::istream& in,
                   std::ostream& out, std::ostream& err);

    // Registers "Logo", "LoadingScene" and "GamePlay" (safe to call more than once).
    static void RegisterScenes();
    static constexpr const char* kFirstScene = "Logo";

    // Sets the game up on the host and clock up to its first scene and returns the App, whose
    // frames the caller then runs (the window's loop, the headless driver, or a browser's
    // animation frames).
    static std::unique_ptr<engine::App> Boot(const CommandLine::Options& options,
                                             std::unique_ptr<engine::IPlatformHost> host,
                                             std::unique_ptr<engine::IFrameClock> clock);

private:
    // The analytics, attribution and crash-log files in the data directory.
    static void OpenSinks(bool editor);
    static void CloseSinks();
    static int Start(const CommandLine::Options& options, const HostFactory& makeHost, std::istream& in,
                     std::ostream& out);
};

}  // namespace app
