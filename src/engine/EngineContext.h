// One context for the engine: every engine-wide value (game time, input, the screen, the scenes
// and their objects, routines and tweens, the event system's press, the random source, the
// preference store's state, resources, audio, analytics, the registries of cameras, canvases,
// buttons and single-instance managers, ...) lives in one object. The App creates a fresh one
// when it starts and destroys it whole when it ends, so every test and every future browser
// page gets a clean engine. Engine calls made with no App running use a detached context.
//
// Each module keeps its state in its own struct, private to its .cpp, and reaches it with
// EngineContext::Current().Get<ModuleState>(): made on first use, destroyed with the context in
// the reverse order of making. A per-type cache makes the lookup a compare and a load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class EngineContext;

namespace detail {
template <class S>
struct ContextCache {
    uint64_t context = 0;  // the id of the context the pointer belongs to
    S* state = nullptr;
};
// Constant-initialised, so it is valid even during static initialisation; its address is the
// type's key in every context.
template <class S>
constinit inline ContextCache<S> g_contextCache{};
// The running App's context (read inline: every engine call goes through it).
constinit inline EngineContext* g_installedContext = nullptr;
}  // namespace detail

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The running App's context, else the detached one (made when first needed).
    static EngineContext& Current() {
        EngineContext* installed = detail::g_installedContext;
        return installed ? *installed : Detached();
    }

    template <class S>
    S& Get() {
        detail::ContextCache<S>& cache = detail::g_contextCache<S>;
        if (cache.context == id_) return *cache.state;
        for (const Slot& slot : slots_) {
            if (slot.key == &cache) {
                cache = {id_, static_cast<S*>(slot.object)};
                return *cache.state;
            }
        }
        S* made = new S();
        slots_.push_back({&cache, made, [](void* p) { delete static_cast<S*>(p); }});
        cache = {id_, made};
        return *made;
    }

    // Number of module states made so far.
    size_t size() const { return slots_.size(); }

    // For the App, which owns the running context:
    // Makes context current (nullptr: back to the detached one) and returns the one it replaces.
    static EngineContext* Install(EngineContext* context);
    // Hands over the detached context, if one was made, for the App to end; no longer detached.
    static EngineContext* TakeDetached();

private:
    struct Slot {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };
    static uint64_t NextId();
    static EngineContext& Detached();

    std::vector<Slot> slots_;
    uint64_t id_;
};

}  // namespace engine
