// The remote configuration fetched on worker threads through the platform's HTTP transport.
#include "services/CurlConfigSource.h"

#include <utility>

#include "services/HttpTransport.h"

// Fetches the configuration without blocking the game thread. Fetch starts a worker that runs Get
// and queues the answer under mutex_; Poll later hands queued answers to their callbacks on the
// caller's thread. Wait only watches the queue, so a Poll must follow it.
CurlConfigSource::CurlConfigSource(std::string url, long timeoutSeconds)
    : url_(std::move(url)), timeout_(timeoutSeconds) {}

// Workers write through this object, so each must end before its members go.
CurlConfigSource::~CurlConfigSource() {
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
}

std::optional<std::string> CurlConfigSource::Get(const std::string& url, long timeoutSeconds) {
    HttpTransport::Response answer = HttpTransport::Perform(url, "GET", "", {}, timeoutSeconds * 1000);
    if (answer.status < 200 || answer.status >= 300) return std::nullopt;
    return std::move(answer.body);
}

void CurlConfigSource::Fetch(Done done) {
    workers_.emplace_back([this, done = std::move(done)]() mutable {
        std::optional<std::string> body = Get(url_, timeout_);
        const std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back({std::move(done), std::move(body)});
        finishedChanged_.notify_all();
    });
}

void CurlConfigSource::Poll() {
    std::vector<Finished> ready;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(finished_);
    }
    // Callbacks run with mutex_ released, so one may call Fetch or Wait without deadlock.
    for (Finished& f : ready) f.done(std::move(f.body));
}

bool CurlConfigSource::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return finishedChanged_.wait_for(lock, timeout, [this] { return !finished_.empty(); });
}
