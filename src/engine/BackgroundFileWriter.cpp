// The writer thread of an append-only file: wait for the interval or a wake-up, take the owner's
// lines, append and flush them.
#include "engine/BackgroundFileWriter.h"

#include <chrono>
#include <system_error>

namespace engine {

// Moves text from an owner's queue into a file through WriteOnce, which the writer thread, Flush
// and Close all share. wakeMutex_ covers just the stop_ and woken_ flags, while writeMutex_ is
// held through the produce call and the disk write, so a slow write does not hold up Wake. Open,
// Close and Wake use file_ and thread_ without a lock and therefore need to be called from one
// thread.
BackgroundFileWriter::~BackgroundFileWriter() {
    Close();
}

bool BackgroundFileWriter::Open(const std::filesystem::path& file, Produce produce) {
    Close();
    file_ = std::fopen(file.c_str(), "ab");
    if (file_ == nullptr) return false;
    path_ = file;
    produce_ = std::move(produce);
    stop_ = woken_ = false;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No threads here (a single-threaded browser build): Wake, Flush and Close write.
    }
    return true;
}

void BackgroundFileWriter::Close() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(wakeMutex_);
            stop_ = true;
        }
        wakeUp_.notify_one();
        thread_.join();
    }
    if (file_ == nullptr) return;
    // The thread has been joined by now, so this last pass picks up lines queued after its final
    // write, and the file can then be closed with nobody using it.
    WriteOnce();
    std::fclose(file_);
    file_ = nullptr;
    produce_ = nullptr;
}

void BackgroundFileWriter::Wake() {
    if (file_ == nullptr) return;
    if (!thread_.joinable()) {
        WriteOnce();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        woken_ = true;
    }
    wakeUp_.notify_one();
}

void BackgroundFileWriter::Flush() {
    if (file_ != nullptr) WriteOnce();
}

void BackgroundFileWriter::Run() {
    const auto interval = std::chrono::duration<double>(kInterval);
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock<std::mutex> lock(wakeMutex_);
            wakeUp_.wait_for(lock, interval, [this] { return stop_ || woken_; });
            // Cleared before the write, so a Wake that arrives during WriteOnce causes another
            // pass at once.
            woken_ = false;
            stopping = stop_;
        }
        WriteOnce();
        if (stopping) return;
    }
}

void BackgroundFileWriter::WriteOnce() {
    std::lock_guard<std::mutex> lock(writeMutex_);
    buffer_.clear();
    // Runs with writeMutex_ held: a callback that called Flush would deadlock.
    if (produce_) produce_(buffer_);
    if (buffer_.empty()) return;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size() || std::fflush(file_) != 0)
        failed_ = true;
}

}  // namespace engine
