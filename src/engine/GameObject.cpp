// GameObject: creation into the active scene, components, activation and deferred destruction.
// The lifecycle work shared with scene loading lives in SceneRuntime.
#include "engine/GameObject.h"

#include "engine/App.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneRuntime.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
// Process-wide rather than per engine context: a render context's cache may compare stamps
// across an App's end and the next one's start, so stamps must never repeat or go back.
uint64_t g_latestStamp = 0;
}  // namespace

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), changeStamp_(++g_latestStamp) {}

void GameObject::MarkChanged() {
    changeStamp_ = ++g_latestStamp;
    App::RequestRedraw();
}

uint64_t GameObject::LatestChangeStamp() {
    return g_latestStamp;
}

GameObject::~GameObject() {
    // Children first, then components, so no component outlives the objects below it.
    ownedChildren_.clear();
    components_.clear();
    Scheduler::Get().ForgetObject(this);
    EventSystem::Forget(this);
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->transform_.AttachTo(parent, std::move(object));
        if (parent->gameObject()->destroyed_) raw->destroyed_ = true;
        parent->gameObject()->MarkChanged();  // a canvas's subtree gained a child
    } else {
        raw->transform_.AttachTo(nullptr, std::move(object));
    }
    App::RequestRedraw();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object) return;
    SceneRuntime::Get().QueueDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = &object->transform_;
    while (root->parent()) root = root->parent();
    GameObject* rootObject = root->gameObject();
    Scene* persistent = SceneRuntime::Get().Persistent();
    if (rootObject->scene_ == persistent) return;
    std::unique_ptr<GameObject> self = root->DetachFromOwner();
    if (!self) return;
    persistent->roots_.push_back(std::move(self));
    rootObject->SetSceneRecursive(persistent);
}

GameObject* GameObject::Find(const std::string& name) {
    const std::vector<GameObject*> all = SceneRuntime::Get().AllObjects();
    for (GameObject* o : all)
        if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o;
    for (GameObject* o : all)
        if (!o->destroyed_ && o->name == name) return o;
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->active_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (active_ == value) return;
    const bool was = activeInHierarchy();
    active_ = value;
    const bool now = activeInHierarchy();
    if (was != now) SceneRuntime::ActivationChanged(this, now);
    MarkChanged();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (!destroyed_ && activeInHierarchy()) {
        SceneRuntime::Awaken(*raw);
        if (raw->enabled_ && !raw->enabledCallbackState_ && raw->owner_->activeInHierarchy()) {
            raw->enabledCallbackState_ = true;
            detail::Guarded("OnEnable", [&] { raw->OnEnable(); });
        }
    }
    MarkChanged();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_.children()) child->gameObject()->SetSceneRecursive(scene);
}

}  // namespace engine
