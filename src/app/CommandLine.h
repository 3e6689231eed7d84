// The game's command line: what `klondike --help` lists, parsed into one options record.
// Parsing never exits or prints; main decides what to do with help, version and errors
// (an unknown option or a bad value is exit status 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace app {

class CommandLine {
public:
    enum class Orientation { Auto = 0, Portrait = 1, Landscape = 2 };

    struct Options {
        bool help = false;
        bool version = false;
        bool headless = false;
        bool editor = false;           // --editor: run as inside the development editor (no events sent)
        std::string scriptFile;        // --script: driver commands from a file, not stdin
        std::string dataDir;           // --data-dir: empty keeps the default location
        std::optional<uint64_t> seed;  // --seed: a reproducible run
        Orientation orientation = Orientation::Auto;
        int width = 0;  // --size; 0 until Resolve fills the default
        int height = 0;
        std::string resourcesDir;  // --resources: empty keeps the built-in root
        std::string serverUrl;     // --server: the leaderboards' server; empty keeps the setting
        engine::LogLevel logLevel = engine::LogLevel::Warning;

        // The window or surface size: --size when given, else the phone shape of the orientation.
        int ResolvedWidth() const;
        int ResolvedHeight() const;
    };

    struct Result {
        Options options;
        std::string error;  // empty when the command line was understood
        bool ok() const { return error.empty(); }
    };

    static constexpr int kExitUsage = 2;
    static constexpr int kDefaultShortSide = 540;
    static constexpr int kDefaultLongSide = 960;

    // args excludes the program name.
    static Result Parse(const std::vector<std::string>& args);
    static std::string HelpText();
    static std::optional<engine::LogLevel> ParseLogLevel(const std::string& name);
};

}  // namespace app
