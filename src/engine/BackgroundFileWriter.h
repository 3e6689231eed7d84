// An append-only file written off the game thread: the owner queues its lines in its own
// structures and hands them over when the writer asks (the produce callback, called on the writer
// thread), so logging on the game thread never waits for the disk. The writer wakes on a short
// interval, when woken, on Flush and on Close, appends what it was handed and flushes it to the
// file. Where no thread can be started the writing happens on Wake, Flush and Close instead.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class BackgroundFileWriter {
public:
    // Appends the text to write (whole lines, each ending in a newline) to the buffer given.
    using Produce = std::function<void(std::string& text)>;

    // Seconds between two writes when nobody wakes the writer.
    static constexpr double kInterval = 0.2;

    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Opens the file for appending and starts the writer; false when the file cannot be opened.
    bool Open(const std::filesystem::path& file, Produce produce);
    // Writes what is left, stops the writer and closes the file.
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // Asks for a write soon (the owner's queue is filling up).
    void Wake();
    // Writes everything handed over so far before returning.
    void Flush();
    // Whether a write failed since the last call (the owner logs it on the game thread: the
    // debug log is the game thread's).
    bool TakeFailure() { return failed_.exchange(false); }

private:
    void Run();
    void WriteOnce();

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    Produce produce_;
    std::string buffer_;
    // Serialises the writes of the thread with those of Flush and Close.
    std::mutex writeMutex_;
    std::mutex wakeMutex_;
    std::condition_variable wakeUp_;
    bool stop_ = false, woken_ = false;
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

}  // namespace engine
