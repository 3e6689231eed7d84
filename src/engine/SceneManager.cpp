// SceneManager: the public face of scene registration and loading; the work is in SceneRuntime.
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/SceneRuntime.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder build) {
    // Registering a name again replaces its builder.
    SceneRuntime::Get().builders[name] = std::move(build);
}

bool SceneManager::HasScene(const std::string& name) {
    return SceneRuntime::Get().builders.count(name) != 0;
}

void SceneManager::LoadScene(const std::string& name) {
    // Refused here because LoadNow would tear down the active scene and leave an empty one under
    // the unknown name. A load already pending is not disturbed.
    if (!HasScene(name)) {
        Log::Error("SceneManager: no scene named '" + name + "'");
        return;
    }
    // Without an operation to step, ProcessSceneLoad loads the scene on its next call.
    SceneRuntime::Get().RequestLoad(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("SceneManager: no scene named '" + name + "'");
        return nullptr;
    }
    // The operation is shared: the runtime raises its progress and marks it done, while the caller
    // can hold the load back through allowSceneActivation.
    auto op = std::make_shared<AsyncOperation>(name);
    SceneRuntime::Get().RequestLoad(name, op);
    return op;
}

Scene* SceneManager::ActiveScene() {
    return SceneRuntime::Get().Active();
}

Scene* SceneManager::PersistentScene() {
    return SceneRuntime::Get().Persistent();
}

std::vector<GameObject*> SceneManager::RootsInDrawOrder() {
    return SceneRuntime::Get().RootsInDrawOrder();
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene*)> listener) {
    return SceneRuntime::Get().AddListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    SceneRuntime::Get().RemoveListener(id);
}

}  // namespace engine
