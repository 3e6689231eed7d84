// Start-up order and the two ways of running the frames.
#include "app/GameMain.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/HeadlessDriver.h"
#include "app/ServicesWiring.h"
#include "core/HostedAnalytic.h"
#include "engine/AnalyticsSink.h"
#include "engine/App.h"
#include "engine/AppServices.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/CrashLogFile.h"
#include "engine/DataPaths.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "progress/Contains.h"
#include "services/OnlineServices.h"
#include "ui/GamePlayScene.h"
#include "ui/LogoScene.h"
#include "ui/StartupScenes.h"

namespace app {

// Takes the program from its command line to an exit status. Run settles usage errors, help and
// version, then calls Start, which opens the script, creates the host and clock and has Boot build
// the App with its data, services and scenes. From there either the headless driver steps the
// frames on a fixed clock or the App runs its own loop on real time. The order matters, because
// the setup lives in the engine context that the App brings and the sinks must close before it
// goes.
void GameMain::RegisterScenes() {
    StartupScenes::Register();
    GamePlayScene::Register();
    // The table scene with the remote configuration and the ads over it.
    engine::SceneManager::RegisterScene(Contains::GamePlayScene, [] {
        GamePlayScene::Build();
        ServicesWiring::Build();
    });
}

int GameMain::Run(const std::vector<std::string>& args, const HostFactory& makeHost, std::istream& in,
                  std::ostream& out, std::ostream& err) {
    const CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.ok()) {
        err << "klondike: " << parsed.error << "\nTry 'klondike --help' for the options.\n";
        return CommandLine::kExitUsage;
    }
    const CommandLine::Options& options = parsed.options;
    if (options.help) {
        out << CommandLine::HelpText();
        return 0;
    }
    if (options.version) {
        out << "klondike " << engine::AppServices::Version() << "\n";
        return 0;
    }
    // Checked after help and version, so those still answer when a script is given without
    // headless mode.
    if (!options.scriptFile.empty() && !options.headless) {
        err << "klondike: --script needs --headless\n";
        return CommandLine::kExitUsage;
    }
    try {
        return Start(options, makeHost, in, out);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("klondike stopped: ") + e.what());
    } catch (...) {
        engine::Log::Error("klondike stopped on an unknown failure");
    }
    // Reached only after a caught exception; the other paths have returned by now.
    return 1;
}

void GameMain::OpenSinks(bool editor) {
    const std::filesystem::path dir = engine::DataPaths::Directory();
    engine::AnalyticsSink::Instance().Open(dir);
    // Uses its own file name because it shares the directory with the main analytics sink.
    engine::AnalyticsSink::Attribution().Open(dir, engine::AnalyticsSink::kAttributionFileName);
    engine::CrashLogFile::Instance().Open(dir);
    HostedAnalytic::SetPlayInEditor(editor);
}

void GameMain::CloseSinks() {
    // Before the engine context goes: what is still queued is written while the log exists.
    engine::AnalyticsSink::Instance().Close();
    engine::AnalyticsSink::Attribution().Close();
    engine::CrashLogFile::Instance().Close();
}

std::unique_ptr<engine::App> GameMain::Boot(const CommandLine::Options& options,
                                            std::unique_ptr<engine::IPlatformHost> host,
                                            std::unique_ptr<engine::IFrameClock> clock) {
    // Has to come first: the calls below set up state in the context that the App creates.
    auto game = std::make_unique<engine::App>(std::move(host), std::move(clock));
    // Must precede the first use of DataPaths::Directory(), or preferences and sinks would open in
    // the default place instead of the chosen one.
    if (!options.dataDir.empty()) engine::DataPaths::SetOverride(options.dataDir);
    if (!options.resourcesDir.empty()) engine::Resources::SetRoot(options.resourcesDir);
    engine::Prefs::Open(engine::DataPaths::Directory());
    OpenSinks(options.editor);
    OnlineServices::Configure(options.serverUrl);
    // Seeding comes before the log line below so that the line shows the seed in use. Without the
    // option the current seed is logged, which still tells which one a run had.
    if (options.seed) engine::Random::Seed(*options.seed);
    engine::Log::Info("seed " + std::to_string(engine::Random::CurrentSeed()) + ", data in " +
                      engine::DataPaths::Resolve().string());
    // The sound device comes from the host, so sound starts once the App runs on it.
    engine::Audio::Init(options.headless);
    RegisterScenes();

    // Any other orientation value leaves the screen as it is.
    if (options.orientation == CommandLine::Orientation::Landscape)
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    else if (options.orientation == CommandLine::Orientation::Portrait)
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    // Comes after RegisterScenes, since the first scene is among those looked up by name.
    engine::SceneManager::LoadScene(kFirstScene);
    return game;
}

int GameMain::Start(const CommandLine::Options& options, const HostFactory& makeHost, std::istream& in,
                    std::ostream& out) {
    // Set first so that the errors reported below already follow the chosen level.
    engine::Log::SetConsoleLevel(options.logLevel);

    // The script is opened before anything is set up so a wrong path costs nothing.
    std::ifstream script;
    if (!options.scriptFile.empty()) {
        // A directory opens like a file and then reads as empty: the run would do nothing and
        // end with status 0.
        std::error_code ec;
        // The overload with an error code does not throw; for a path that does not exist it
        // returns false, and the open below then reports the reason.
        if (std::filesystem::is_directory(options.scriptFile, ec)) {
            engine::Log::Error("cannot read the script " + options.scriptFile + ": it is a directory");
            return 1;
        }
        // Cleared so that a value left by an earlier call is not reported as the reason; if the
        // open fails without setting it, the message ends after the file name.
        errno = 0;
        script.open(options.scriptFile);
        if (!script) {
            engine::Log::Error("cannot read the script " + options.scriptFile +
                               (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()));
            return 1;
        }
    }

    std::string error;
    // An empty factory gives a null host, which takes the same error path as a factory that fails.
    std::unique_ptr<engine::IPlatformHost> host =
        makeHost ? makeHost(options.headless, options.ResolvedWidth(), options.ResolvedHeight(), &error)
                 : nullptr;
    if (!host) {
        engine::Log::Error("cannot start the " +
                           std::string(options.headless ? "headless renderer" : "window") +
                           (error.empty() ? std::string() : ": " + error));
        return 1;
    }
    std::unique_ptr<engine::IFrameClock> clock;
    if (options.headless) {
        // Each frame advances game time by exactly 1/60 s however long it takes to run, so 60
        // frames make one second.
        clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }

    int status = 0;
    {
        // The App brings a fresh engine context: everything is set up in it, and goes with it
        // when the App ends.
        std::unique_ptr<engine::App> owned = Boot(options, std::move(host), std::move(clock));
        engine::App& game = *owned;
        if (options.headless) {
            HeadlessDriver::Hooks hooks;
            // The hooks refer to game by reference; the driver that holds them is destroyed at the
            // end of this branch, before owned.
            hooks.step = [&game] { game.Iterate(); };
            hooks.time = [] { return engine::Time::timeAsDouble(); };
            // A quit can be requested on the App or through AppServices, and either one counts.
            hooks.quitting = [&game] { return game.QuitRequested() || engine::AppServices::QuitRequested(); };
            // Must equal the step given to FixedStepClock above, or the driver's frame length
            // would differ from the time that passes per frame.
            hooks.frameSeconds = 1.0 / 60.0;
            HeadlessDriver driver(hooks);
            status = driver.Run(script.is_open() ? static_cast<std::istream&>(script) : in, out);
            // The driver steps the App through Iterate and game.Run() is not used here, so the
            // quit is sent explicitly once the driver is done.
            game.SendQuit();
        } else {
            status = game.Run();
        }
        // Inside the block on purpose: owned is destroyed at the closing brace, and the sinks have
        // to be closed before that.
        CloseSinks();
    }
    return status;
}

}  // namespace app
