// The local stand-in for the hosted crash log: each log line and recorded exception becomes one
// timestamped text line in crash.log in the data directory, and is kept for the driver. The file
// is written off the game thread (BackgroundFileWriter) and only ever appended to.
#pragma once

#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/BackgroundFileWriter.h"
#include "engine/Log.h"

namespace engine {

class CrashLogFile : public ICrashLog {
public:
    static constexpr const char* kFileName = "crash.log";

    // The running engine's crash log (memory only until opened).
    static CrashLogFile& Instance();

    CrashLogFile() = default;
    // Appends to dir/crash.log; an empty dir, or a file that cannot be opened, keeps lines in
    // memory only.
    explicit CrashLogFile(const std::filesystem::path& dir);
    ~CrashLogFile() override;
    CrashLogFile(const CrashLogFile&) = delete;
    CrashLogFile& operator=(const CrashLogFile&) = delete;

    bool Open(const std::filesystem::path& dir);
    // Writes what is queued, then closes the file.
    void Close();

    void LogLine(const std::string& text) override;
    void RecordException(const std::string& what) override;

    // The lines logged since the last call (written to the file first).
    std::vector<std::string> TakeLines();

private:
    void Append(const std::string& entry);
    void Produce(std::string& text);
    void Keep(std::string&& line);

    std::mutex mutex_;
    std::vector<std::string> queue_, writing_;
    std::deque<std::string> kept_;
    BackgroundFileWriter writer_;
};

}  // namespace engine
