// Debug log storage and console output.
#include "engine/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {
constexpr size_t kMaxKeptLines = 10000;

struct LogState {
    LogLevel consoleLevel = LogLevel::Warning;
    std::deque<std::string> lines;
    std::function<void(LogLevel, const std::string&)> listener;
};

// The log is the one process-wide piece of the engine, outside the engine context: it is set up
// from the command line before any App and must take lines from every App's teardown. Made on
// first use (a constant-initialised pointer, so logging from static initialisers is safe) and
// never destroyed.
LogState* g_log = nullptr;

LogState& State() {
    if (!g_log) g_log = new LogState();
    return *g_log;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Silent:
            return "silent";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    if (level >= s.consoleLevel && level != LogLevel::Silent) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    s.lines.push_back(text);
    if (s.lines.size() > kMaxKeptLines) s.lines.pop_front();
    if (s.listener) s.listener(level, text);
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

std::vector<std::string> Log::TakeLines() {
    LogState& s = State();
    std::vector<std::string> out(s.lines.begin(), s.lines.end());
    s.lines.clear();
    return out;
}

void Log::SetListener(std::function<void(LogLevel, const std::string&)> listener) {
    State().listener = std::move(listener);
}

}  // namespace engine
