// The local stand-in for the hosted analytics service: every event is appended as one JSON line
// to analytics.jsonl in the data directory ({"time":"yyyy-MM-dd HH:mm:ss","name":...,"params":{...}},
// parameters in their order) and kept in memory until the headless driver takes them. A second
// sink of the same kind, Attribution(), stands for the install-attribution service
// (attribution.jsonl).
//
// Logging is cheap and never touches the disk on the game thread: Log only queues the event with
// its time; a writer thread turns the queue into lines and appends them on a short interval
// (BackgroundFileWriter), and Close writes what is left. The files are only ever appended to (an
// uploader tails them from a stored offset).
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/AnalyticsEvent.h"
#include "engine/BackgroundFileWriter.h"
#include "engine/DateTime.h"

namespace engine {

class AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kAttributionFileName = "attribution.jsonl";

    // The analytics sink and the attribution sink of the running engine.
    static AnalyticsSink& Instance();
    static AnalyticsSink& Attribution();

    AnalyticsSink() = default;
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Appends to dir/fileName from now on; false (memory only, logged) when it cannot.
    bool Open(const std::filesystem::path& dir, const std::string& fileName = kFileName);
    // Writes every queued event, then closes the file.
    void Close();

    void Log(AnalyticsEvent event);
    void Log(std::string name, std::vector<std::pair<std::string, AnalyticsValue>> params = {});

    // Writes every event logged so far to the file before returning.
    void Flush();

    // The events logged since the last call, oldest first (bounded).
    std::vector<AnalyticsEvent> TakeEvents();

    // The line written for an event (without the newline).
    static std::string ToJsonLine(const AnalyticsEvent& event, const std::string& time);

private:
    struct Entry {
        DateTime time;
        AnalyticsEvent event;
    };
    // On the writer thread: the queued events as lines, then kept for the driver.
    void Produce(std::string& text);
    void Keep(AnalyticsEvent&& event);
    void ReportWriteFailure();

    std::mutex mutex_;
    std::vector<Entry> queue_;         // logged, not yet written
    std::vector<Entry> writing_;       // the writer's batch (its capacity is reused)
    std::deque<AnalyticsEvent> kept_;  // written, until the driver takes them
    BackgroundFileWriter writer_;
};

}  // namespace engine
