// Where the player's data lives: $XDG_DATA_HOME/klondike, else ~/.local/share/klondike, unless the
// command line (--data-dir) or a test set another directory. The preference store, the analytics
// and crash-log sinks and any other per-player file ask here for their location.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataPaths {
public:
    // An explicit data directory (--data-dir, tests); an empty path returns to the default.
    static void SetOverride(const std::filesystem::path& dir);
    // The directory from the override or the environment, without touching the disk.
    static std::filesystem::path Resolve();
    // The directory, created (with its parents) when missing; a failure is logged and the path
    // is still returned so that callers fall back on their own (memory-only stores).
    static std::filesystem::path Directory();
    // A file inside the data directory (the directory is created on demand).
    static std::filesystem::path File(const std::string& name);
};

}  // namespace engine
