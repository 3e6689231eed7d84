// The reachability service: a forced answer, else the installed source, else reachable.
#include "engine/Reachability.h"

#include "engine/EngineContext.h"

namespace engine {
namespace {

// Keeps the forced answer and the installed source in one state object fetched from the current
// EngineContext at each call, so Force and Install show in the next IsReachable.
struct ReachabilityState {
    std::unique_ptr<IReachability> source;
    std::optional<bool> forced;
};

ReachabilityState& State() {
    return EngineContext::Current().Get<ReachabilityState>();
}

}  // namespace

bool Reachability::IsReachable() {
    const ReachabilityState& s = State();
    // Tests that an answer is present, not its value: a forced false returns false without asking
    // the source.
    if (s.forced) return *s.forced;
    return s.source ? s.source->IsReachable() : true;
}

void Reachability::Install(std::unique_ptr<IReachability> source) {
    State().source = std::move(source);
}

IReachability* Reachability::Source() {
    return State().source.get();
}

void Reachability::Force(std::optional<bool> reachable) {
    State().forced = reachable;
}

std::optional<bool> Reachability::Forced() {
    return State().forced;
}

}  // namespace engine
