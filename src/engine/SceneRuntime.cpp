// The object lifecycle passes and scene loading behind GameObject, Component and SceneManager.
#include "engine/SceneRuntime.h"

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
// Async loads rise by this much per frame, so progress reaches 0.9 on the third frame.
constexpr float kAsyncStep = 0.3f;
// Progress stops here until the scene is loaded; ProcessSceneLoad makes the last step to 1 after
// LoadNow returns.
constexpr float kAsyncHold = 0.9f;

// Appends the parent first, then each child's subtree in sibling order, which is also the order in
// which the passes visit objects.
void Collect(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform().children()) Collect(child->gameObject(), out);
}

void MarkDestroyed(GameObject* object, std::vector<GameObject*>& subtree) {
    Collect(object, subtree);
}
}  // namespace

SceneRuntime& SceneRuntime::Get() {
    return EngineContext::Current().Get<SceneRuntime>();
}

Scene* SceneRuntime::Active() {
    if (!active_) active_ = std::make_unique<Scene>("");
    return active_.get();
}

Scene* SceneRuntime::Persistent() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
        persistent_->persistent_ = true;
    }
    return persistent_.get();
}

std::vector<GameObject*> SceneRuntime::RootsInDrawOrder() {
    std::vector<GameObject*> roots;
    // The members are read directly rather than through Active() and Persistent(), so listing the
    // roots does not create a scene.
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        for (const auto& root : scene->roots_) roots.push_back(root.get());
    }
    return roots;
}

std::vector<GameObject*> SceneRuntime::AllObjects() {
    std::vector<GameObject*> all;
    for (GameObject* root : RootsInDrawOrder()) Collect(root, all);
    return all;
}

void SceneRuntime::Awaken(Component& component) {
    if (component.awoken_) return;
    // Set before the call, so an Awake that changes activation cannot cause a second Awake.
    component.awoken_ = true;
    detail::Guarded("Awake", [&] { component.Awake(); });
}

void SceneRuntime::ActivationChanged(GameObject* object, bool nowActive) {
    auto& components = object->components_;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (nowActive) {
            Awaken(*c);
            // Awake may have disabled the component or deactivated the object, so both are checked
            // after it. enabledCallbackState_ pairs the callbacks: OnDisable runs only for a
            // component that had its OnEnable.
            if (c->enabled_ && !c->enabledCallbackState_ && object->activeInHierarchy()) {
                c->enabledCallbackState_ = true;
                detail::Guarded("OnEnable", [&] { c->OnEnable(); });
            }
        } else {
            // Routines stop with their object; delayed calls only need the component alive.
            Scheduler::Get().KillOwnedBy(c);
            if (c->enabledCallbackState_) {
                c->enabledCallbackState_ = false;
                detail::Guarded("OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    // A copy, because callbacks may change the children during the walk. A child whose own flag is
    // off is skipped with its subtree, since the change above it leaves it inactive either way.
    const std::vector<Transform*> children = object->transform().children();
    for (Transform* child : children)
        if (child->gameObject()->active_) ActivationChanged(child->gameObject(), nowActive);
}

void SceneRuntime::RunStartAndUpdate() {
    std::vector<Component*> components;
    for (GameObject* o : AllObjects()) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components_) components.push_back(c.get());
    }
    // Every component in this frame's list starts before any of them updates; components added
    // from here on wait for the next frame.
    for (Component* c : components) {
        // Tested at each component's turn, since an earlier Start may have disabled or destroyed
        // it. One skipped for being inactive stays unstarted and gets its Start in a later frame.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
        c->started_ = true;
        detail::Guarded("Start", [&] { c->Start(); });
    }
    for (Component* c : components) {
        // A component enabled by another's Start after its own turn had passed is still unstarted,
        // so it misses this Update rather than getting it before Start.
        if (!c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
        detail::Guarded("Update", [&] { c->Update(); });
    }
}

void SceneRuntime::RunLateUpdate() {
    std::vector<Component*> components;
    for (GameObject* o : AllObjects()) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components_) components.push_back(c.get());
    }
    for (Component* c : components) {
        // Components created during Update can be in this list but are not started yet, so their
        // first LateUpdate comes after their Start.
        if (!c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
        detail::Guarded("LateUpdate", [&] { c->LateUpdate(); });
    }
}

void SceneRuntime::SendToAll(const std::function<void(Component&)>& call) {
    std::vector<Component*> components;
    for (GameObject* o : AllObjects()) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components_) components.push_back(c.get());
    }
    // Awake is enough here; a component still waiting for its Start also gets the call.
    for (Component* c : components)
        if (c->awoken_ && c->isActiveAndEnabled()) detail::Guarded("application callback", [&] { call(*c); });
}

void SceneRuntime::QueueDestroy(GameObject* object) {
    // An object already queued, or lying below a queued one, stops here, so each object enters the
    // queue at most once.
    if (object->destroyed_) return;
    std::vector<GameObject*> subtree;
    MarkDestroyed(object, subtree);
    for (GameObject* o : subtree) o->destroyed_ = true;
    destroyQueue_.push_back(object);
    // The parent's subtree loses a child (a canvas drawn from a cache must see it go).
    if (Transform* parent = object->transform().parent()) parent->gameObject()->MarkChanged();
    App::RequestRedraw();
}

void SceneRuntime::SendDestroyCallbacks(GameObject* object) {
    std::vector<GameObject*> subtree;
    Collect(object, subtree);
    // The subtree was collected afresh, so objects attached since QueueDestroy marked it are
    // caught and marked here too.
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        auto& components = o->components_;
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->enabledCallbackState_) {
                c->enabledCallbackState_ = false;
                detail::Guarded("OnDisable", [&] { c->OnDisable(); });
            }
            // A component that never had Awake gets no OnDestroy either.
            if (c->awoken_) detail::Guarded("OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // Whatever the callbacks scheduled on the dying objects dies with them.
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) Scheduler::Get().ForgetComponent(c.get());
        Scheduler::Get().ForgetObject(o);
        EventSystem::Forget(o);
    }
}

void SceneRuntime::DestroyNow(GameObject* object) {
    // The callbacks run first, while the object is still attached. Detaching then moves ownership
    // into self, so the object has left its owner's list before its destructor runs.
    SendDestroyCallbacks(object);
    std::unique_ptr<GameObject> self = object->transform_.DetachFromOwner();
    self.reset();
}

void SceneRuntime::SweepDestroyed() {
    // Callbacks may destroy more objects; a queued child is always before its queued ancestor
    // (Destroy skips objects already marked), so freeing in order never frees a queued object twice.
    for (int rounds = 0; !destroyQueue_.empty() && rounds < 100; ++rounds) {
        std::vector<GameObject*> queue;
        // Swapping leaves the member empty to receive objects queued by callbacks, which the next
        // round takes. The limit of 100 rounds keeps callbacks that go on creating and destroying
        // objects from holding up the frame for ever; what is left stays queued for the next call.
        queue.swap(destroyQueue_);
        for (GameObject* o : queue) DestroyNow(o);
    }
}

void SceneRuntime::RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    // There is one slot for a request. A plain load overwrites a pending async one with a null
    // operation, so it goes through without the progress steps.
    pendingName_ = name;
    pendingOp_ = std::move(op);
    pendingLoad_ = true;
}

void SceneRuntime::ProcessSceneLoad() {
    if (!pendingLoad_) return;
    if (pendingOp_) {
        AsyncOperation& op = *pendingOp_;
        op.progress_ = std::min(kAsyncHold, op.progress_ + kAsyncStep);
        // The tolerance accepts a float sum of 0.3 steps that rounding leaves just short of 0.9.
        // While allowSceneActivation is off, the load stays pending and is tried again on each
        // call.
        if (op.progress_ < kAsyncHold - 1e-4f || !op.allowSceneActivation) return;
    }
    // The request is taken out and cleared before loading, so a load requested by a teardown
    // callback, the builder or a listener is kept for the next call instead of being wiped
    // afterwards.
    const std::string name = pendingName_;
    std::shared_ptr<AsyncOperation> op = std::move(pendingOp_);
    pendingLoad_ = false;
    pendingOp_.reset();
    LoadNow(name);
    if (op) {
        op->progress_ = 1;
        op->done_ = true;
    }
}

void SceneRuntime::LoadNow(const std::string& name) {
    // Teardown callbacks may create objects in the old scene; sweep until it is empty.
    for (int rounds = 0; active_ && !active_->roots_.empty() && rounds < 10; ++rounds) {
        for (GameObject* root : active_->GetRootGameObjects()) QueueDestroy(root);
        SweepDestroyed();
    }
    // The new scene must be in place before the builder runs, because new root objects go to the
    // active scene.
    active_ = std::make_unique<Scene>(name);
    auto it = builders.find(name);
    if (it != builders.end() && it->second) {
        // A copy, so a builder that registers its own name again does not replace the function
        // while it is running.
        std::function<void()> build = it->second;
        detail::Guarded("scene builder", [&] { build(); });
    }
    // Also a copy, as listeners may add or remove others. One removed during the loop is still
    // called; one added waits for the next load.
    const auto listeners = listeners_;
    // An element, not a structured binding: emscripten's clang cannot capture one in a lambda.
    for (const auto& entry : listeners) {
        const auto& listener = entry.second;
        if (listener) detail::Guarded("sceneLoaded", [&] { listener(active_.get()); });
    }
    App::RequestRedraw();
}

int SceneRuntime::AddListener(std::function<void(Scene*)> listener) {
    // Ids count up and are not reused, even after Clear, so an old id cannot remove a newer
    // listener.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SceneRuntime::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
    }
}

void SceneRuntime::Clear() {
    // Destroy callbacks may create objects, so the roots are gathered again each round. Any left
    // after ten rounds go with their scenes below, without SendDestroyCallbacks.
    for (int rounds = 0; rounds < 10; ++rounds) {
        const std::vector<GameObject*> roots = RootsInDrawOrder();
        if (roots.empty()) break;
        for (GameObject* root : roots) QueueDestroy(root);
        SweepDestroyed();
    }
    // Emptied before the scenes are released, since entries left here would point at freed
    // objects.
    destroyQueue_.clear();
    active_.reset();
    persistent_.reset();
    pendingLoad_ = false;
    pendingOp_.reset();
    pendingName_.clear();
    listeners_.clear();
}

}  // namespace engine
