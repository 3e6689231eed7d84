// Data directory lookup: override, else $XDG_DATA_HOME/klondike, else $HOME/.local/share/klondike.
#include "engine/DataPaths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/EngineContext.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct DataPathsState {
    std::filesystem::path dir;
};

std::filesystem::path& Override() {
    return EngineContext::Current().Get<DataPathsState>().dir;
}

// XDG says a relative value is invalid and must be ignored.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}
}  // namespace

void DataPaths::SetOverride(const std::filesystem::path& dir) {
    Override() = dir;
}

std::filesystem::path DataPaths::Resolve() {
    if (!Override().empty()) return Override();
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / "klondike";
    if (auto home = AbsoluteEnv("HOME")) return *home / ".local" / "share" / "klondike";
    // No usable home: the working directory is the only place left.
    return std::filesystem::path("klondike-data");
}

std::filesystem::path DataPaths::Directory() {
    const std::filesystem::path dir = Resolve();
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::filesystem::create_directories(dir, error);
        if (error) Log::Error("data directory " + dir.string() + " cannot be created: " + error.message());
    }
    return dir;
}

std::filesystem::path DataPaths::File(const std::string& name) {
    return Directory() / name;
}

}  // namespace engine
