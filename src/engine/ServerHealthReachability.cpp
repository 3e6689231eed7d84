// The server's health checks on a worker thread; the game thread only reads their last answer.
#include "engine/ServerHealthReachability.h"

namespace engine {

ServerHealthReachability::ServerHealthReachability(std::function<bool()> check,
                                                   std::chrono::milliseconds interval)
    : check_(std::move(check)), interval_(interval) {
    worker_ = std::thread([this] { Run(); });
}

ServerHealthReachability::~ServerHealthReachability() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ServerHealthReachability::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        lock.unlock();
        bool healthy = false;
        try {
            healthy = check_ && check_();
        } catch (...) {
            healthy = false;  // a check that throws is a server that did not answer
        }
        reachable_.store(healthy);
        checks_.fetch_add(1);
        lock.lock();
        wake_.wait_for(lock, interval_, [this] { return stop_; });
    }
}

}  // namespace engine
