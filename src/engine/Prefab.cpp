// Prefab: the registry of object templates.
#include "engine/Prefab.h"

#include <map>

#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/SceneRuntime.h"

namespace engine {
namespace {
// Keeps named builder functions in a map held by the current EngineContext and runs the matching
// one each time an object is requested.
struct PrefabRegistry {
    std::map<std::string, Prefab::Builder> builders;
};

std::map<std::string, Prefab::Builder>& Builders() {
    return EngineContext::Current().Get<PrefabRegistry>().builders;
}
}  // namespace

void Prefab::Register(const std::string& name, Builder build) {
    Builders()[name] = std::move(build);
}

bool Prefab::IsRegistered(const std::string& name) {
    return Builders().count(name) != 0;
}

GameObject* Prefab::Instantiate(const std::string& name, Transform* parent) {
    auto it = Builders().find(name);
    // A name registered with an empty std::function passes IsRegistered but fails here, because
    // calling it would throw.
    if (it == Builders().end() || !it->second) {
        Log::Error("Prefab: no template named '" + name + "'");
        return nullptr;
    }
    GameObject* created = nullptr;
    // Calling a copy keeps the running function alive if the builder registers its own name again.
    Builder build = it->second;
    detail::Guarded("Prefab builder", [&] { created = build(parent); });
    return created;
}

}  // namespace engine
