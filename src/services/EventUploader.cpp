// Tailing the event files, making and persisting batches, and recording the server's answers.
#include "services/EventUploader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

// Sends the finished lines of several event files to a server in numbered batches and remembers
// how far each file has got. Step drives it: Refresh counts new lines, Bound skips the oldest of
// too long a queue, Read collects a batch, and Advance moves the file's cursor once the server has
// answered. A batch's number and byte range are saved as pending before it is sent, so a retry or
// a restart sends the same range under the same number. mutex_ guards counts_ and abandoned_,
// which other threads may use during a Step.
constexpr size_t kChunk = 64 * 1024;

// A text the server's JSON reader takes: bytes that are not UTF-8 become '?'.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xE2 >> 4 is 14, so three bytes. A
        // continuation byte such as 0x82 fits no case, gets 0 and fails.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = length > 0 && i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
        // 0xC0 and 0xC1 could only begin two-byte forms of ASCII characters, which UTF-8 forbids.
        if (ok && length == 2) ok = c >= 0xc2;
        if (ok && length == 3) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            // After 0xE0 a second byte below 0xA0 is an overlong form; after 0xED one from 0xA0 up
            // encodes a surrogate half.
            ok = (c != 0xe0 || d >= 0xa0) && (c != 0xed || d < 0xa0);
        }
        if (ok && length == 4) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            // The same for four bytes: 0xF0 needs at least 0x90 next, and 0xF4 followed by 0x90 or
            // more lies beyond U+10FFFF.
            ok = c <= 0xf4 && (c != 0xf0 || d >= 0x90) && (c != 0xf4 || d < 0x90);
        }
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

// The home folder stands in crash lines that name a file (the data folder, a resource); it
// holds the account's name, so it leaves the device as "~".
std::string WithoutHome(std::string text) {
    // Looked up once per run. A one-character home such as "/" counts as none, or every slash in
    // the text would become "~".
    static const std::string home = [] {
        const char* h = std::getenv("HOME");
        return std::string(h && std::string(h).size() > 1 ? h : "");
    }();
    if (home.empty()) return text;
    for (size_t at = text.find(home); at != std::string::npos; at = text.find(home, at + 1))
        text.replace(at, home.size(), "~");
    return text;
}

// The size limit in Read is checked before this runs, and no step here lengthens the text: a bad
// byte becomes one "?", and the home folder shrinks to "~". The result may be empty, which Read
// takes as nothing to send.
std::string Clean(std::string raw) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::erase(raw, '\0');
    return WithoutHome(ValidUtf8(raw));
}

// A fresh install numbers its batches from the clock (milliseconds × 1000, below 2^53), so even
// a lost state file never reuses a number the server has stored.
long long FirstBatchNumber() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // For example, 1,700,000,000,000 ms gives 1,700,000,000,000,000, which leaves a thousand
    // numbers for each millisecond passed.
    return static_cast<long long>(ms) * 1000;
}

}  // namespace

EventUploader::EventUploader(std::filesystem::path dir, std::string install, Send send, LogLine log,
                             long long maxBacklog)
    : dir_(std::move(dir)),
      install_(std::move(install)),
      send_(std::move(send)),
      log_(std::move(log)),
      maxBacklog_(maxBacklog) {
    if (auto loaded = UploadState::Load(dir_, kStreams)) {
        state_ = *loaded;
    } else {
        // Sending everything again may count lines twice; losing them would be worse.
        Note(engine::LogLevel::Error, std::string("upload: ") + UploadState::kFileName +
                                          " cannot be read; the event files are sent again from their start");
    }
    if (state_.next == 0) state_.next = FirstBatchNumber();
    // Tails start at the saved cursors with no lines counted; the first Refresh counts whatever
    // lies behind them, including the lines of a batch still pending.
    for (int s = 0; s < UploadState::kStreams; ++s) tails_[s].complete = state_.cursor[s];
    if (state_.pending) tails_[state_.pending->stream].complete = state_.pending->begin;
    if (install_.empty()) {
        usable_ = false;
        Note(engine::LogLevel::Error,
             "upload: no install id could be kept in the data folder; nothing is sent");
    }
}

EventUploader::Send EventUploader::HttpSender(const std::string& serverUrl) {
    const std::string url = serverUrl + "/v1/events";
    return [url](const std::string& body) {
        return HttpClient::Perform(url, "POST", body, {"Content-Type: application/json"}, kTimeoutMs);
    };
}

// The wait doubles with each failure in a row: 1 second after the first, 2 after the second, 4
// after the third, up to the cap. The loop ends at the cap, so a huge count costs nothing.
double EventUploader::BackoffSeconds(int failures) {
    if (failures <= 0) return 0;
    double wait = 1;
    for (int i = 1; i < failures && wait < kMaxBackoffSeconds; ++i) wait *= 2;
    return std::min(wait, kMaxBackoffSeconds);
}

void EventUploader::Note(engine::LogLevel level, const std::string& text) const {
    if (log_) log_(level, text);
}

EventUploader::Counts EventUploader::GetCounts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

// Once this returns, no further state is written, and a Step waiting for the server discards its
// answer.
void EventUploader::Abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
}

void EventUploader::Publish() {
    std::lock_guard lock(mutex_);
    long long queued = 0;
    for (const Tail& t : tails_) queued += t.queued;
    counts_.queued = queued;
    counts_.pending = state_.pending.has_value();
}

// The lock is held through the write, so Abandon cannot return halfway through one. Publish takes
// the same mutex and therefore has to come first.
bool EventUploader::Save() {
    Publish();
    std::lock_guard lock(mutex_);
    if (abandoned_) return false;
    if (state_.Save(dir_, kStreams)) return true;
    Note(engine::LogLevel::Error,
         std::string("upload: cannot write ") + UploadState::kFileName + "; the upload waits");
    return false;
}

// Extends the tail over lines finished since the last call. A missing file counts as size 0, so it
// is harmless before the first event but a restart once something had been read.
void EventUploader::Refresh(int stream) {
    Tail& tail = tails_[stream];
    std::error_code error;
    const std::uintmax_t found = std::filesystem::file_size(File(stream), error);
    const std::uint64_t size = error ? 0 : found;
    if (size < tail.complete || size < state_.cursor[stream]) {
        if (state_.cursor[stream] > 0 || tail.complete > 0)
            Note(engine::LogLevel::Warning,
                 std::string("upload: ") + kFiles[stream] +
                     " is shorter than the part already read; sending it from its start");
        // Offsets into the longer file mean nothing now, so the cursor, the count and a pending
        // range of this file are dropped together.
        state_.cursor[stream] = 0;
        tail = {};
        if (state_.pending && state_.pending->stream == stream) state_.pending.reset();
        Save();
    }
    if (size <= tail.complete) return;
    std::FILE* file = std::fopen(File(stream).c_str(), "rb");
    if (!file) return;
    if (fseeko(file, static_cast<off_t>(tail.complete), SEEK_SET) == 0) {
        std::vector<char> buffer(kChunk);
        std::uint64_t at = tail.complete;
        long long ends = 0;
        std::uint64_t lastEnd = tail.complete;
        // Reading stops at the size measured above; lines appended meanwhile are left to the next
        // call.
        while (at < size) {
            const size_t want = static_cast<size_t>(std::min<std::uint64_t>(kChunk, size - at));
            const size_t got = std::fread(buffer.data(), 1, want, file);
            if (got == 0) break;
            for (size_t i = 0; i < got; ++i)
                if (buffer[i] == '\n') {
                    ++ends;
                    lastEnd = at + i + 1;
                }
            at += got;
        }
        // The tail ends behind the last newline, not at the end of the file. With "ab\ncd" it
        // stops at 3, and "cd" is read again once its newline is there.
        tail.complete = lastEnd;
        tail.queued += ends;
    }
    std::fclose(file);
    Publish();
}

void EventUploader::Bound(int stream) {
    Tail& tail = tails_[stream];
    // The batch on its way is sent first; the bound applies behind it once it is answered.
    if (state_.pending && state_.pending->stream == stream) return;
    if (tail.queued <= maxBacklog_) return;
    // With 1,200 lines queued and a limit of 1,000, the oldest 200 are skipped.
    const long long skip = tail.queued - maxBacklog_;
    std::FILE* file = std::fopen(File(stream).c_str(), "rb");
    if (!file) return;
    std::uint64_t at = state_.cursor[stream];
    long long passed = 0;
    if (fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0) {
        std::vector<char> buffer(kChunk);
        while (passed < skip) {
            const size_t got = std::fread(buffer.data(), 1, kChunk, file);
            if (got == 0) break;
            size_t i = 0;
            for (; i < got && passed < skip; ++i)
                if (buffer[i] == '\n') ++passed;
            // i stands just behind the last newline counted, so the cursor lands on the start of a
            // line.
            at += i;
        }
    }
    std::fclose(file);
    state_.cursor[stream] = at;
    tail.queued -= passed;
    {
        std::lock_guard lock(mutex_);
        counts_.dropped += passed;
    }
    Note(engine::LogLevel::Warning, std::string("upload: ") + kFiles[stream] + " has more than " +
                                        std::to_string(maxBacklog_) + " lines waiting; skipped the oldest " +
                                        std::to_string(passed));
    Save();
}

// Collects lines from begin up to limit without touching the upload's state. Step calls it once to
// choose a batch and again to rebuild it from the saved range. On a file that cannot be read the
// batch stays empty and its end equals begin.
EventUploader::Batch EventUploader::Read(int stream, std::uint64_t begin, std::uint64_t limit) const {
    Batch batch;
    batch.end = begin;
    std::FILE* file = std::fopen(File(stream).c_str(), "rb");
    if (!file) return batch;
    if (fseeko(file, static_cast<off_t>(begin), SEEK_SET) != 0) {
        std::fclose(file);
        return batch;
    }
    std::vector<char> buffer(kChunk);
    std::uint64_t at = begin;
    std::string raw;
    bool tooLong = false;
    size_t bytes = 0;
    bool full = false;
    while (!full && at < limit) {
        const size_t want = static_cast<size_t>(std::min<std::uint64_t>(kChunk, limit - at));
        const size_t got = std::fread(buffer.data(), 1, want, file);
        if (got == 0) break;
        for (size_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                // A line too long to send is passed over without being held whole.
                if (raw.size() <= kMaxLineBytes)
                    raw += buffer[i];
                else
                    tooLong = true;
                continue;
            }
            const std::uint64_t lineEnd = at + i + 1;
            if (tooLong || raw.size() > kMaxLineBytes) {
                ++batch.skipped;
            } else if (std::string line = Clean(raw); !line.empty()) {
                // The cost is the line's size inside the JSON body, with quotes and escapes, plus
                // 1 for the comma: a"b is 3 bytes but costs 7.
                const size_t cost = nlohmann::json(line)
                                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                        .size() +
                                    1;
                // Leaving before the line is counted keeps batch.end in front of it, so it opens
                // the next batch.
                if (batch.lines.size() == static_cast<size_t>(kBatchLines) || bytes + cost > kBatchBytes) {
                    full = true;
                    break;
                }
                bytes += cost;
                batch.lines.push_back(std::move(line));
            }
            // Empty and over-long lines count too, because queued was counted by newlines and
            // Advance subtracts this number from it.
            ++batch.consumed;
            batch.end = lineEnd;
            raw.clear();
            tooLong = false;
        }
        at += got;
    }
    std::fclose(file);
    return batch;
}

// Changes memory only; the caller must Save afterwards.
void EventUploader::Advance(int stream, const Batch& batch) {
    state_.cursor[stream] = batch.end;
    tails_[stream].queued -= batch.consumed;
    if (batch.skipped > 0) {
        {
            std::lock_guard lock(mutex_);
            counts_.dropped += batch.skipped;
        }
        Note(engine::LogLevel::Warning, std::string("upload: skipped ") + std::to_string(batch.skipped) +
                                            " line(s) of " + kFiles[stream] + " longer than " +
                                            std::to_string(kMaxLineBytes) + " bytes");
    }
}

std::string EventUploader::Body(const UploadState::Pending& pending, const Batch& batch) const {
    const nlohmann::json body = {{"install", install_},
                                 {"batch", pending.batch},
                                 {"stream", kStreams[pending.stream]},
                                 {"lines", batch.lines}};
    // Without the replace handler, dump throws on text that is not valid UTF-8.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Sends at most one batch. A pending batch goes before any new one is chosen, and it blocks for as
// long as send_ does.
EventUploader::Outcome EventUploader::Step() {
    if (!usable_) return Outcome::Idle;
    if (!state_.pending) {
        for (int k = 0; k < UploadState::kStreams && !state_.pending; ++k) {
            // The search starts behind the stream served last, so one busy file cannot hold back
            // the others.
            const int s = (nextStream_ + k) % UploadState::kStreams;
            Refresh(s);
            Bound(s);
            while (tails_[s].queued > 0) {
                const Batch batch = Read(s, state_.cursor[s], tails_[s].complete);
                // With nothing consumed the cursor would not move, and the loop would never end.
                if (batch.consumed == 0) break;
                if (batch.lines.empty()) {
                    // Only empty or over-long lines: nothing to send for them.
                    Advance(s, batch);
                    Save();
                    continue;
                }
                state_.pending = UploadState::Pending{state_.next, s, state_.cursor[s], batch.end};
                ++state_.next;
                // The range must be on disk before the send. If it cannot be written, the batch
                // and its number are taken back, and a later Step tries again with the same
                // number.
                if (!Save()) {
                    state_.pending.reset();
                    --state_.next;
                    return Outcome::Failed;
                }
                nextStream_ = (s + 1) % UploadState::kStreams;
                break;
            }
        }
        if (!state_.pending) return Outcome::Idle;
    }
    const UploadState::Pending pending = *state_.pending;
    // Every file, not only the batch's: the counts stay current while a batch waits for the server.
    for (int s = 0; s < UploadState::kStreams; ++s) Refresh(s);
    if (!state_.pending) return Outcome::Idle;  // the file went
    const Batch batch = Read(pending.stream, pending.begin, pending.end);
    // Sent without holding mutex_, so GetCounts and Abandon need not wait for the server.
    const HttpClient::Response response = send_(Body(pending, batch));
    {
        std::lock_guard lock(mutex_);
        if (abandoned_) return Outcome::Failed;
        counts_.lastStatus = response.status;
        if (response.status == 200 || response.status == 400 || response.status == 413) {
            counts_.failures = 0;
            if (response.status == 200) {
                counts_.sent += static_cast<long long>(batch.lines.size());
                ++counts_.batches;
            } else {
                counts_.refused += static_cast<long long>(batch.lines.size());
            }
        } else {
            ++counts_.failures;
        }
    }
    // Any other status leaves the batch pending and the cursor in place, so the next Step sends it
    // again.
    if (response.status != 200 && response.status != 400 && response.status != 413) return Outcome::Failed;
    if (response.status != 200)
        // Sending it again would be refused again; the next batches must not wait behind it.
        Note(engine::LogLevel::Error, "upload: the server refused batch " + std::to_string(pending.batch) +
                                          " of " + kFiles[pending.stream] + " (" + response.body +
                                          "); its lines are passed over");
    // The cursor moves and the pending mark goes in one Save, so the saved state never shows one
    // without the other.
    Advance(pending.stream, batch);
    state_.pending.reset();
    Save();
    return response.status == 200 ? Outcome::Sent : Outcome::Refused;
}
