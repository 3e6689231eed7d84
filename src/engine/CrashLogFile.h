// The local stand-in for the hosted crash log: each log line and recorded exception becomes one
// timestamped text line in crash.log in the data directory, and is kept for the driver.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

class CrashLogFile : public ICrashLog {
public:
    static constexpr const char* kFileName = "crash.log";

    // Appends to dir/crash.log; an empty dir, or a file that cannot be opened, keeps lines in
    // memory only.
    explicit CrashLogFile(const std::filesystem::path& dir);
    ~CrashLogFile() override;
    CrashLogFile(const CrashLogFile&) = delete;
    CrashLogFile& operator=(const CrashLogFile&) = delete;

    void LogLine(const std::string& text) override;
    void RecordException(const std::string& what) override;

    // The lines written since the last call.
    std::vector<std::string> TakeLines();

private:
    void Append(const std::string& entry);

    std::FILE* file_ = nullptr;
    std::vector<std::string> pending_;
};

}  // namespace engine
