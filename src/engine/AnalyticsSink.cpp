// Analytics events as JSON lines, written by a writer thread; kept in memory (bounded) for the
// driver.
#include "engine/AnalyticsSink.h"

#include "engine/EngineContext.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Keep drops the oldest event beyond this: with 10000 kept, the next one pushes out the first.
constexpr size_t kMaxKept = 10000;
// A queue this long is written at once rather than at the next interval.
constexpr size_t kWakeAt = 512;

// The context hands out one object per type, so the second sink needs a type of its own to be
// distinct from the one Instance returns.
struct AttributionSinkState {
    AnalyticsSink sink;
};
}  // namespace

AnalyticsSink& AnalyticsSink::Instance() {
    return EngineContext::Current().Get<AnalyticsSink>();
}

AnalyticsSink& AnalyticsSink::Attribution() {
    return EngineContext::Current().Get<AttributionSinkState>().sink;
}

AnalyticsSink::~AnalyticsSink() {
    Close();
}

// An earlier file is closed first, so reopening switches files. The callback holds this sink's
// address, which is why the sink can't be copied.
bool AnalyticsSink::Open(const std::filesystem::path& dir, const std::string& fileName) {
    Close();
    const std::filesystem::path file = dir / fileName;
    if (!writer_.Open(file, [this](std::string& text) { Produce(text); })) {
        engine::Log::Error("analytics: cannot open " + file.string() + "; events are kept in memory only");
        return false;
    }
    return true;
}

void AnalyticsSink::Close() {
    writer_.Close();
    ReportWriteFailure();
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsEvent& event, const std::string& time) {
    Json line = Json::object();
    line["time"] = time;
    line["name"] = event.name;
    Json params = Json::object();
    for (const auto& param : event.params) {
        // (Structured bindings cannot be captured by older clang releases.)
        const std::string& key = param.first;
        // The alternative held by the variant decides the JSON type, text or number. A key given
        // twice keeps its last value.
        std::visit([&params, &key](const auto& v) { params[key] = v; }, param.second);
    }
    line["params"] = std::move(params);
    // Indent -1 keeps the object on one line, and invalid UTF-8 is replaced instead of making dump
    // throw.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AnalyticsSink::Log(AnalyticsEvent event) {
    // With no file open the event skips the queue and goes straight to the kept ones, without a
    // time.
    if (!writer_.IsOpen()) {
        std::lock_guard<std::mutex> lock(mutex_);
        Keep(std::move(event));
        return;
    }
    size_t queued = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Entry{DateTime::Now(), std::move(event)});
        queued = queue_.size();
    }
    if (queued >= kWakeAt) writer_.Wake();
    ReportWriteFailure();
}

void AnalyticsSink::Log(std::string name, std::vector<std::pair<std::string, AnalyticsValue>> params) {
    Log(AnalyticsEvent{std::move(name), std::move(params)});
}

void AnalyticsSink::Produce(std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping keeps the lock short: the game thread can go on queueing while the lines are
        // built.
        writing_.swap(queue_);
    }
    for (const Entry& entry : writing_) {
        text += ToJsonLine(entry.event, entry.time.ToText());
        text += '\n';
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Keep moves each event out, so this must follow the loop that formats them.
    for (Entry& entry : writing_) Keep(std::move(entry.event));
    writing_.clear();
}

void AnalyticsSink::Keep(AnalyticsEvent&& event) {
    kept_.push_back(std::move(event));
    if (kept_.size() > kMaxKept) kept_.pop_front();
}

void AnalyticsSink::ReportWriteFailure() {
    if (writer_.TakeFailure()) engine::Log::Error("analytics: writing an event to its file failed");
}

void AnalyticsSink::Flush() {
    writer_.Flush();
    ReportWriteFailure();
}

std::vector<AnalyticsEvent> AnalyticsSink::TakeEvents() {
    // Flush comes before the lock because Produce takes the same non-recursive mutex; it also
    // moves queued events into kept_.
    Flush();
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AnalyticsEvent> out(std::make_move_iterator(kept_.begin()),
                                    std::make_move_iterator(kept_.end()));
    kept_.clear();
    return out;
}

}  // namespace engine
