// Base of every behaviour attached to a scene object. The frame loop calls the lifecycle hooks
// (Awake when added, Start before the first Update, Update/LateUpdate every frame while the
// object is active in the hierarchy and the component enabled, OnEnable/OnDisable on changes,
// OnDestroy from the end-of-frame sweep) and the application hooks (focus, pause, quit).
// Components own their timed routines and delayed calls: destroying the component stops both;
// deactivating its object stops its routines (delayed calls keep running, they only need the
// component alive). StartCoroutine on an inactive object logs a warning and starts nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class RenderContext;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application: focus gained/lost, paused/resumed (to background and back), quitting.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Drawing and hit testing. The renderer walks active objects in draw order (roots in
    // scene order, then children in sibling order, parents before children) and calls
    // Render on every enabled component; pointer hit tests walk the reverse order and ask
    // components that are raycast targets whether a screen point (pixels, y down) hits them.
    virtual void Render(RenderContext& /*context*/) {}
    virtual bool IsRaycastTarget() const { return false; }
    virtual bool HitTest(Vec2 /*screenPoint*/) const { return false; }
    // What this component draws changed: stamps its object (GameObject::MarkChanged) and asks
    // for a redraw. Every setter that changes a component's looks calls it.
    void MarkChanged();

    // Timed routines owned by this component. The routine starts at once and runs until its
    // first suspension. Keep coroutine parameters by value.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed and repeating calls, addressed by a key so they can be cancelled or queried.
    void Invoke(const std::string& key, float delaySeconds, std::function<void()> action);
    void InvokeRepeating(const std::string& key, float delaySeconds, float repeatSeconds,
                         std::function<void()> action);
    void CancelInvoke(const std::string& key);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(const std::string& key) const;

private:
    friend class GameObject;
    friend class SceneRuntime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCallbackState_ = false;  // whether OnEnable was the last of OnEnable/OnDisable sent
};

}  // namespace engine
