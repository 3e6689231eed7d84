// Crash-log lines: "yyyy-MM-dd HH:mm:ss <text>" or "yyyy-MM-dd HH:mm:ss exception: <what>",
// flushed as they are written. Line breaks inside a text are flattened so one entry stays one line.
#include "engine/CrashLogFile.h"

#include "engine/DateTime.h"

namespace engine {
namespace {
constexpr size_t kMaxPending = 1000;

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}
}  // namespace

CrashLogFile::CrashLogFile(const std::filesystem::path& dir) {
    if (dir.empty()) return;
    const std::filesystem::path file = dir / kFileName;
    file_ = std::fopen(file.c_str(), "ab");
    if (file_ == nullptr)
        Log::Error("crash log: cannot open " + file.string() + "; lines are kept in memory only");
}

CrashLogFile::~CrashLogFile() {
    if (file_ != nullptr) std::fclose(file_);
}

void CrashLogFile::LogLine(const std::string& text) {
    Append(OneLine(text));
}

void CrashLogFile::RecordException(const std::string& what) {
    Append("exception: " + OneLine(what));
}

void CrashLogFile::Append(const std::string& entry) {
    const std::string line = DateTime::Now().ToText() + " " + entry;
    if (file_ != nullptr) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    pending_.push_back(line);
    if (pending_.size() > kMaxPending) pending_.erase(pending_.begin());
}

std::vector<std::string> CrashLogFile::TakeLines() {
    std::vector<std::string> out;
    out.swap(pending_);
    return out;
}

}  // namespace engine
