// The engine context: the current one, the detached one, and teardown in reverse order.
#include "engine/EngineContext.h"

namespace engine {
namespace {
EngineContext* g_detached = nullptr;
uint64_t g_lastId = 0;
}  // namespace

uint64_t EngineContext::NextId() {
    return ++g_lastId;
}

EngineContext::EngineContext() : id_(NextId()) {}

EngineContext::~EngineContext() {
    // Module states go in the reverse order of making; one that reaches another while it goes
    // finds it alive, or made anew and then destroyed in turn. The id changes before each goes
    // so no cached pointer outlives its state.
    while (!slots_.empty()) {
        const Slot slot = slots_.back();
        slots_.pop_back();
        id_ = NextId();
        slot.destroy(slot.object);
    }
}

EngineContext& EngineContext::Detached() {
    // Never destroyed while the process lives: objects made with no App may still reach it
    // from static teardown.
    if (!g_detached) g_detached = new EngineContext();
    return *g_detached;
}

EngineContext* EngineContext::Install(EngineContext* context) {
    EngineContext* previous = detail::g_installedContext;
    detail::g_installedContext = context;
    return previous;
}

EngineContext* EngineContext::TakeDetached() {
    EngineContext* detached = g_detached;
    g_detached = nullptr;
    return detached;
}

}  // namespace engine
