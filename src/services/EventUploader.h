// Sends the game's event files to klondike-server: analytics.jsonl, attribution.jsonl and
// crash.log in the data directory, tailed from where the server last acknowledged them, in
// batches of up to 100 complete lines (a line still being written waits for its end). Each
// batch gets the next number of this install and is written down with its byte range before it
// is sent; the file's place moves on only when the server answers, so every line arrives at
// least once and, the server ignoring a number it has stored, is counted once, whatever is
// killed when. A backlog beyond `maxBacklog` lines of a file drops its oldest lines, saying how
// many. Step() does one piece of work on the calling thread (UploadWorker runs it on its own);
// nothing here touches the engine, whose log is taken through the `log` function.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/HttpClient.h"
#include "services/UploadState.h"

class EventUploader {
public:
    static constexpr int kBatchLines = 100;
    // Below the server's body limit of 256 KiB with the escaping of the lines as JSON texts.
    static constexpr size_t kBatchBytes = 192 * 1024;
    static constexpr size_t kMaxLineBytes = 16 * 1024;
    static constexpr long long kMaxBacklog = 50000;
    static constexpr long kTimeoutMs = 5000;
    static constexpr double kMaxBackoffSeconds = 60;
    static constexpr std::array<const char*, UploadState::kStreams> kStreams = {"analytics", "attribution",
                                                                                "crash"};
    static constexpr std::array<const char*, UploadState::kStreams> kFiles = {
        "analytics.jsonl", "attribution.jsonl", "crash.log"};

    // Posts a batch's body; the server's answer (status 0: none).
    using Send = std::function<HttpClient::Response(const std::string& body)>;
    using LogLine = std::function<void(engine::LogLevel, const std::string&)>;

    enum class Outcome { Idle, Sent, Failed, Refused };

    struct Counts {
        long long queued = 0;   // complete lines not yet acknowledged
        long long sent = 0;     // lines acknowledged since the start
        long long batches = 0;  // batches acknowledged since the start
        long long dropped = 0;  // lines skipped: over the backlog bound or too long
        long long refused = 0;  // lines in batches the server refused as malformed
        int failures = 0;       // attempts failed in a row
        bool pending = false;   // a batch is on its way
        long lastStatus = -1;   // the last answer's status (0: none; -1: nothing sent yet)
    };

    EventUploader(std::filesystem::path dir, std::string install, Send send, LogLine log,
                  long long maxBacklog = kMaxBacklog);

    // POST /v1/events on the server through the HTTP client: the one place the upload uses it.
    static Send HttpSender(const std::string& serverUrl);

    // Sends the batch on its way, or makes the next one from what the files hold.
    Outcome Step();
    // Safe from any thread.
    Counts GetCounts() const;
    // No answer is recorded after this (the worker is stopping: a batch whose answer comes
    // later stays written down and is sent again at the next start).
    void Abandon();

    // The wait before the next attempt after `failures` failed ones: 1 s, doubling, at most 60 s.
    static double BackoffSeconds(int failures);
    const std::string& Install() const { return install_; }

private:
    struct Tail {
        std::uint64_t complete = 0;  // just past the last line end seen
        long long queued = 0;        // line ends between the cursor and `complete`
    };
    struct Batch {
        std::vector<std::string> lines;
        std::uint64_t end = 0;
        long long consumed = 0;  // line ends passed, sent or not
        long long skipped = 0;   // too long to send
    };

    std::filesystem::path File(int stream) const { return dir_ / kFiles[stream]; }
    void Refresh(int stream);
    void Bound(int stream);
    // The lines from `begin` to at most `limit`, cleaned for sending.
    Batch Read(int stream, std::uint64_t begin, std::uint64_t limit) const;
    // Writes the state down (and publishes the counts); false when it could not be written.
    bool Save();
    void Publish();
    void Advance(int stream, const Batch& batch);
    std::string Body(const UploadState::Pending& pending, const Batch& batch) const;
    void Note(engine::LogLevel level, const std::string& text) const;

    std::filesystem::path dir_;
    std::string install_;
    Send send_;
    LogLine log_;
    long long maxBacklog_;
    UploadState state_;
    std::array<Tail, UploadState::kStreams> tails_{};
    int nextStream_ = 0;
    bool usable_ = true;

    mutable std::mutex mutex_;  // guards counts_ and abandoned_
    Counts counts_;
    bool abandoned_ = false;
};
