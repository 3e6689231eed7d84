// Crash-log lines: "yyyy-MM-dd HH:mm:ss <text>" or "yyyy-MM-dd HH:mm:ss exception: <what>",
// queued on the game thread and appended by the writer thread. Line breaks inside a text are
// flattened so one entry stays one line.
#include "engine/CrashLogFile.h"

#include "engine/DateTime.h"
#include "engine/EngineContext.h"

namespace engine {
namespace {
// Once a 1001st line is kept the oldest is dropped, so kept_ stays bounded even when TakeLines is
// never called.
constexpr size_t kMaxKept = 1000;

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}
}  // namespace

CrashLogFile& CrashLogFile::Instance() {
    return EngineContext::Current().Get<CrashLogFile>();
}

CrashLogFile::CrashLogFile(const std::filesystem::path& dir) {
    if (!dir.empty()) Open(dir);
}

CrashLogFile::~CrashLogFile() {
    Close();
}

bool CrashLogFile::Open(const std::filesystem::path& dir) {
    Close();
    const std::filesystem::path file = dir / kFileName;
    // The callback uses this object, so the destructor closes the writer before the members go.
    if (!writer_.Open(file, [this](std::string& text) { Produce(text); })) {
        Log::Error("crash log: cannot open " + file.string() + "; lines are kept in memory only");
        return false;
    }
    return true;
}

void CrashLogFile::Close() {
    writer_.Close();
}

void CrashLogFile::LogLine(const std::string& text) {
    Append(OneLine(text));
}

void CrashLogFile::RecordException(const std::string& what) {
    Append("exception: " + OneLine(what));
}

void CrashLogFile::Append(const std::string& entry) {
    std::string line = DateTime::Now().ToText() + " " + entry;
    std::lock_guard<std::mutex> lock(mutex_);
    // With an open file the line reaches kept_ only through Produce, after it has been handed over
    // for writing; otherwise it goes there directly.
    if (writer_.IsOpen())
        queue_.push_back(std::move(line));
    else
        Keep(std::move(line));
}

void CrashLogFile::Produce(std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping keeps the lock short: the text is built from writing_ without it, while Append
        // goes on filling queue_.
        writing_.swap(queue_);
    }
    for (const std::string& line : writing_) {
        text += line;
        text += '\n';
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::string& line : writing_) Keep(std::move(line));
    // writing_ must be empty before the next swap, or its leftovers would land in queue_ and be
    // written again.
    writing_.clear();
}

void CrashLogFile::Keep(std::string&& line) {
    kept_.push_back(std::move(line));
    if (kept_.size() > kMaxKept) kept_.pop_front();
}

std::vector<std::string> CrashLogFile::TakeLines() {
    // The flush comes before mutex_ is taken, because Produce needs that mutex to move queued
    // lines into kept_.
    writer_.Flush();
    if (writer_.TakeFailure()) Log::Error("crash log: writing a line to crash.log failed");
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out(std::make_move_iterator(kept_.begin()),
                                 std::make_move_iterator(kept_.end()));
    kept_.clear();
    return out;
}

}  // namespace engine
