// Internal: the loaded scenes and the object lifecycle work behind GameObject, Component and
// SceneManager: activation callbacks, Start/Update/LateUpdate passes, the destruction sweep and
// scene loading. The App loop calls the passes in frame order.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

namespace detail {
// Runs a callback into game code; an exception is logged and goes no further.
template <class F>
void Guarded(const char* what, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + ": unknown exception");
    }
}
}  // namespace detail

class Component;
class GameObject;

class SceneRuntime {
public:
    static SceneRuntime& Get();

    Scene* Active();
    Scene* Persistent();
    std::vector<GameObject*> RootsInDrawOrder();
    // Every live object, depth-first in draw order.
    std::vector<GameObject*> AllObjects();

    // Lifecycle passes.
    void RunStartAndUpdate();
    void RunLateUpdate();
    void SweepDestroyed();
    void ProcessSceneLoad();
    void SendToAll(const std::function<void(Component&)>& call);

    // Object lifecycle.
    void QueueDestroy(GameObject* object);
    static void ActivationChanged(GameObject* object, bool nowActive);
    static void Awaken(Component& component);

    // Scene loading.
    std::map<std::string, std::function<void()>> builders;  // survives Clear()
    void RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> op);
    int AddListener(std::function<void(Scene*)> listener);
    void RemoveListener(int id);

    // Objects waiting to be destroyed or a scene waiting to load: the next frame is needed.
    bool HasPendingWork() const { return !destroyQueue_.empty() || pendingLoad_; }

    // Destroys every object (OnDisable, OnDestroy) and every scene.
    void Clear();

private:
    void DestroyNow(GameObject* object);
    void SendDestroyCallbacks(GameObject* object);
    void LoadNow(const std::string& name);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<GameObject*> destroyQueue_;
    std::string pendingName_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    bool pendingLoad_ = false;
    int asyncFrames_ = 0;
    std::vector<std::pair<int, std::function<void(Scene*)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
