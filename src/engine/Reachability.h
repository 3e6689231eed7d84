// Whether the internet services are reachable, as the daily challenge's Play and the
// leaderboards ask it. A platform service behind an interface: with the embedded local services
// (the default, no source installed) it is reachable; a configured server installs a source that
// answers from its last health check (ServerHealthReachability). The driver and tests can force
// an answer over any source.
#pragma once

#include <memory>
#include <optional>

namespace engine {

class IReachability {
public:
    virtual ~IReachability() = default;
    // Must answer at once: it is asked on the game thread, inside a frame.
    virtual bool IsReachable() const = 0;
};

class Reachability {
public:
    static bool IsReachable();
    // Replaces the source; nullptr returns to the embedded services (reachable).
    static void Install(std::unique_ptr<IReachability> source);
    static IReachability* Source();
    // A forced answer wins over the source; nullopt hands the question back to it.
    static void Force(std::optional<bool> reachable);
    static std::optional<bool> Forced();
};

}  // namespace engine
