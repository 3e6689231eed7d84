// A configuration source the test answers by hand: each fetch waits until the test gives it a
// body (or a failure) and the next frame delivers it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "services/ConfigSource.h"

class FakeConfigSource : public ConfigSource {
public:
    struct Log {
        int fetches = 0;
        std::deque<Done> waiting;
        std::deque<std::pair<Done, std::optional<std::string>>> answered;
    };
    explicit FakeConfigSource(Log& log) : log_(log) {}

    void Fetch(Done done) override {
        ++log_.fetches;
        log_.waiting.push_back(std::move(done));
    }
    void Poll() override {
        while (!log_.answered.empty()) {
            auto [done, body] = std::move(log_.answered.front());
            log_.answered.pop_front();
            done(std::move(body));
        }
    }
    bool Wait(std::chrono::milliseconds) override { return !log_.answered.empty(); }

    // The oldest fetch under way gets this answer (none: it failed).
    static void Answer(Log& log, std::optional<std::string> body) {
        log.answered.emplace_back(std::move(log.waiting.front()), std::move(body));
        log.waiting.pop_front();
    }

private:
    Log& log_;
};
