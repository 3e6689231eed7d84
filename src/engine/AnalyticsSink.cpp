// Analytics events as JSON lines: appended and flushed one by one so that a crash loses nothing
// already logged; kept in memory (bounded) for the driver.
#include "engine/AnalyticsSink.h"

#include "engine/DateTime.h"
#include "engine/EngineContext.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {
namespace {
constexpr size_t kMaxPending = 10000;
}  // namespace

AnalyticsSink& AnalyticsSink::Instance() {
    return EngineContext::Current().Get<AnalyticsSink>();
}

AnalyticsSink::~AnalyticsSink() {
    Close();
}

bool AnalyticsSink::Open(const std::filesystem::path& dir, const std::string& fileName) {
    Close();
    const std::filesystem::path file = dir / fileName;
    file_ = std::fopen(file.c_str(), "ab");
    if (file_ == nullptr) {
        Log::Error("analytics: cannot open " + file.string() + "; events are kept in memory only");
        return false;
    }
    return true;
}

void AnalyticsSink::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsEvent& event, const std::string& time) {
    Json line = Json::object();
    line["time"] = time;
    line["name"] = event.name;
    Json params = Json::object();
    for (const auto& param : event.params) {
        // (Structured bindings cannot be captured by older clang releases.)
        const std::string& key = param.first;
        std::visit([&params, &key](const auto& v) { params[key] = v; }, param.second);
    }
    line["params"] = std::move(params);
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AnalyticsSink::Log(const AnalyticsEvent& event) {
    if (file_ != nullptr) {
        const std::string line = ToJsonLine(event, DateTime::Now().ToText()) + "\n";
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
            engine::Log::Error("analytics: writing the event \"" + event.name + "\" failed");
        }
    }
    pending_.push_back(event);
    if (pending_.size() > kMaxPending) pending_.erase(pending_.begin());
}

void AnalyticsSink::Log(const std::string& name, std::vector<std::pair<std::string, AnalyticsValue>> params) {
    Log(AnalyticsEvent{name, std::move(params)});
}

std::vector<AnalyticsEvent> AnalyticsSink::TakeEvents() {
    std::vector<AnalyticsEvent> out;
    out.swap(pending_);
    return out;
}

}  // namespace engine
