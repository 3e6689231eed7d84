// Reachability of a configured server: the answer of its last health check. The checks run on
// a worker thread of their own, one every interval, so asking never waits for the network; until
// the first check has answered the server counts as unreachable. The check itself (an HTTP
// request to the server's health path) is given by whoever configures the server.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Reachability.h"

namespace engine {

class ServerHealthReachability : public IReachability {
public:
    // `check` answers whether the server is healthy; it may block (it runs on the worker).
    ServerHealthReachability(std::function<bool()> check, std::chrono::milliseconds interval);
    ~ServerHealthReachability() override;
    ServerHealthReachability(const ServerHealthReachability&) = delete;
    ServerHealthReachability& operator=(const ServerHealthReachability&) = delete;

    bool IsReachable() const override { return reachable_.load(); }
    // Checks answered so far.
    int Checks() const { return checks_.load(); }

private:
    void Run();

    std::function<bool()> check_;
    std::chrono::milliseconds interval_;
    std::atomic<bool> reachable_{false};
    std::atomic<int> checks_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
