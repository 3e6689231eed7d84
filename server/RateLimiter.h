// Token buckets by key (a client's address, a user's token): each key may make `burst` requests at
// once and then `perSecond` more each second. Time comes from an injected clock, so tests step it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace klondike_server {

class RateLimiter {
public:
    using Clock = std::function<double()>;  // seconds, from any fixed start

    // perSecond <= 0 turns the limit off.
    RateLimiter(double perSecond, double burst, Clock clock);

    // Takes one request from the key's bucket; false when the bucket is empty.
    bool Allow(const std::string& key);

    static Clock SteadyClock();

private:
    struct Bucket {
        double tokens = 0;
        double last = 0;
    };
    // Forgets buckets that have refilled, so the table does not grow without end.
    void Sweep(double now);

    double perSecond_;
    double burst_;
    Clock clock_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace klondike_server
