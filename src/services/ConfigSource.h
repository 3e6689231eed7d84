// Where the remote configuration comes from: one fetch at a time, answered on the game thread
// (inside Poll, which the configuration manager calls once a frame). The answer is the served
// body, or none when the fetch failed.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class ConfigSource {
public:
    using Done = std::function<void(std::optional<std::string> body)>;
    virtual ~ConfigSource() = default;
    // Starts a fetch; `done` runs later from Poll, exactly once.
    virtual void Fetch(Done done) = 0;
    // Delivers a finished fetch, if any.
    virtual void Poll() = 0;
    // Blocks until a fetch has finished (its answer waiting for Poll) or the time is up; whether
    // one has. For scripts that must see the answer before they go on.
    virtual bool Wait(std::chrono::milliseconds timeout) = 0;
};
