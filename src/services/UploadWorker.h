// Runs the event upload on a thread of its own, never the game thread: a batch after another
// while there is work, a look at the files every second while there is none, and after a failed
// attempt a wait that doubles up to a minute (with some jitter, so installs coming back after an
// outage do not all knock at once). Stopping takes at most a moment: a request still under way
// is abandoned to its thread, and its batch, already written down, is sent again at the next
// start. The upload's log lines wait here until the game thread takes them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/EventUploader.h"

class UploadWorker {
public:
    static constexpr double kPollSeconds = 1;
    static constexpr int kStopWaitMs = 200;

    UploadWorker();
    ~UploadWorker();
    UploadWorker(const UploadWorker&) = delete;
    UploadWorker& operator=(const UploadWorker&) = delete;

    // Starts the thread on `uploader`, whose log function should be this worker's (Logger()).
    void Run(std::unique_ptr<EventUploader> uploader);
    // Looks at the files now; `retry` also ends a back-off wait. Answers the number of the first
    // step that starts after this call: once LastIdleStep() reaches it, every file was read anew
    // and nothing was left to send.
    uint64_t Wake(bool retry);
    uint64_t LastIdleStep() const;
    EventUploader::Counts Counts() const;
    const std::string& Install() const { return install_; }
    // A log function that keeps lines for TakeLog (safe from the worker thread).
    EventUploader::LogLine Logger();
    std::vector<std::pair<engine::LogLevel, std::string>> TakeLog();

    // The upload of this game run (held with the engine context, so it ends with the App):
    // started on the first call when a server is configured, else none.
    static UploadWorker* StartForServer(const std::string& serverUrl, const std::filesystem::path& dataDir);
    static UploadWorker* Current();

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        bool stop = false, poke = false, retry = false, done = false;
        uint64_t started = 0, lastIdle = 0;
        std::deque<std::pair<engine::LogLevel, std::string>> log;
        std::unique_ptr<EventUploader> uploader;
    };
    static void Loop(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::string install_;
    std::thread thread_;
};
