// The local stand-in for the hosted analytics service: every event is appended as one JSON line
// to analytics.jsonl in the data directory ({"time":"yyyy-MM-dd HH:mm:ss","name":...,"params":{...}},
// parameters in their order) and kept in memory until the headless driver takes them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/AnalyticsEvent.h"

namespace engine {

class AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static AnalyticsSink& Instance();

    AnalyticsSink() = default;
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Appends to dir/fileName from now on; false (memory only, logged) when it cannot. Another
    // file name serves a second sink of the same kind (install-attribution events).
    bool Open(const std::filesystem::path& dir, const std::string& fileName = kFileName);
    void Close();

    void Log(const AnalyticsEvent& event);
    void Log(const std::string& name, std::vector<std::pair<std::string, AnalyticsValue>> params = {});

    // The events logged since the last call, oldest first (bounded).
    std::vector<AnalyticsEvent> TakeEvents();

    // The line written for an event (without the newline).
    static std::string ToJsonLine(const AnalyticsEvent& event, const std::string& time);

private:
    std::FILE* file_ = nullptr;
    std::vector<AnalyticsEvent> pending_;
};

}  // namespace engine
