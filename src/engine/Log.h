// The debug log: free-text lines with a level, written to standard error (above the chosen level)
// and kept in memory so the headless driver can hand out the lines logged since its last call.
// Colour tags such as "<color=green>Show rating</color>" stay in the text as they are.
// The crash log is a separate sink interface that the services fill in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

class Log {
public:
    static void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // Lines at or above this level go to standard error (default: Warning).
    static void SetConsoleLevel(LogLevel level);
    // Every line is kept in memory (bounded) until taken.
    static std::vector<std::string> TakeLines();
    // An extra listener for every line, e.g. a log file; empty function removes it.
    static void SetListener(std::function<void(LogLevel, const std::string&)> listener);
    static const char* LevelName(LogLevel level);
};

// The hosted crash log: log lines and recorded exceptions, filled in by the services.
class ICrashLog {
public:
    virtual ~ICrashLog() = default;
    virtual void LogLine(const std::string& text) = 0;
    virtual void RecordException(const std::string& what) = 0;
};

}  // namespace engine
