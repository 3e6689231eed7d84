// Driver command and state of the event upload: {"cmd":"upload"} waits until the server has
// acknowledged every complete line of the event files (or a number of them), the state adds
// "upload" while an upload runs (a server is configured); {"cmd":"logevent"} logs analytics
// events as the game would, so scripts can fill the files.
#include <chrono>
#include <thread>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "engine/AnalyticsSink.h"
#include "engine/Log.h"
#include "services/HostedLeaderBoard.h"
#include "services/UploadWorker.h"

namespace app {
namespace {

nlohmann::json UploadJson() {
    UploadWorker* worker = UploadWorker::Current();
    if (!worker) return nullptr;
    const EventUploader::Counts c = worker->Counts();
    return {{"server", HostedLeaderBoard::ServerUrl()},
            {"install", worker->Install()},
            {"queued", c.queued},
            {"sent", c.sent},
            {"batches", c.batches},
            {"dropped", c.dropped},
            {"refused", c.refused},
            {"failures", c.failures},
            {"pending", c.pending},
            {"lastStatus", c.lastStatus}};
}

// The upload's log lines, passed on here too since this waits without running frames.
void RelayLog(UploadWorker& worker) {
    for (const auto& [level, text] : worker.TakeLog()) engine::Log::Write(level, text);
}

nlohmann::json Upload(const nlohmann::json& cmd) {
    UploadWorker* worker = UploadWorker::Current();
    if (!worker)
        throw DriverError("no upload runs: the game has no server (--server URL or the setting ServerUrl)");
    const double wait = cmd.contains("seconds") ? DriverArgs::Number(cmd, "seconds", 0, 120) : 10;
    const bool settle = DriverArgs::Bool(cmd, "settle", true);
    const int64_t sent = DriverArgs::Integer(cmd, "sent", 0, int64_t{1} << 40, -1);
    // The sinks write on their own short interval: what was logged so far goes to the files first.
    engine::AnalyticsSink::Instance().Flush();
    engine::AnalyticsSink::Attribution().Flush();
    const uint64_t firstFreshStep = worker->Wake(DriverArgs::Bool(cmd, "retry", false));
    // The uploader runs in real time on its own thread, so this waits in real time, without
    // running frames (the game stands still meanwhile).
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    auto done = [&] {
        const EventUploader::Counts c = worker->Counts();
        if (sent >= 0) return c.sent >= sent;
        // Settled once a step begun after the wake has read every file and found nothing to send.
        return worker->LastIdleStep() >= firstFreshStep && c.queued == 0 && !c.pending;
    };
    bool settled = !settle || done();
    while (!settled && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        RelayLog(*worker);
        settled = done();
    }
    RelayLog(*worker);
    return {{"settled", settled}, {"upload", UploadJson()}};
}

nlohmann::json LogEvent(const nlohmann::json& cmd) {
    const std::string name = DriverArgs::String(cmd, "name");
    if (name.empty()) throw DriverError("field 'name' must not be empty");
    const int64_t count = DriverArgs::Integer(cmd, "count", 1, 100000, 1);
    std::vector<std::pair<std::string, engine::AnalyticsValue>> params;
    if (cmd.contains("params")) {
        for (const auto& [key, value] : DriverArgs::Object(cmd, "params").items()) {
            if (value.is_string())
                params.emplace_back(key, value.get<std::string>());
            else if (value.is_number_integer())
                params.emplace_back(key, value.get<int64_t>());
            else if (value.is_number())
                params.emplace_back(key, value.get<double>());
            else
                throw DriverError("parameter '" + key + "' must be a text or a number");
        }
    }
    for (int64_t i = 0; i < count; ++i) {
        auto these = params;
        // Copies told apart by their place.
        if (count > 1) these.emplace_back("n", i);
        engine::AnalyticsSink::Instance().Log(name, std::move(these));
    }
    // In the file when the command answers, as a script expects.
    engine::AnalyticsSink::Instance().Flush();
    return {{"logged", count}};
}

const bool registered =
    DriverCommands::Register("upload", Upload,
                             "wait until the server has every complete line of the event files") &&
    DriverCommands::Register("logevent", LogEvent,
                             "log analytics event {name} with {params}, {count} times") &&
    DriverState::AddProvider("upload", UploadJson);

}  // namespace
}  // namespace app
