// Component: enable state and the routines and delayed calls it owns (kept by the Scheduler).
#include "engine/Component.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRuntime.h"
#include "engine/Scheduler.h"

namespace engine {

// Tracks whether a component is enabled and passes its routines and delayed calls to the Scheduler
// under its own pointer as owner. Since the Scheduler knows the component by that pointer, the
// destructor has it forget the component. SetEnabled sends OnEnable and OnDisable in alternation,
// with enabledCallbackState_ recording which came last.
Component::~Component() {
    Scheduler::Get().ForgetComponent(this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive or destroyed object only the flag changes and no hook runs here.
    if (owner_ && owner_->activeInHierarchy() && !owner_->IsDestroyed()) {
        if (value && !enabledCallbackState_) {
            SceneRuntime::Awaken(*this);
            // Set before the hook runs, so an OnEnable that calls SetEnabled(false) finds the
            // state true and still gets its matching OnDisable.
            enabledCallbackState_ = true;
            detail::Guarded("OnEnable", [&] { OnEnable(); });
        } else if (!value && enabledCallbackState_) {
            enabledCallbackState_ = false;
            detail::Guarded("OnDisable", [&] { OnDisable(); });
        }
    }
    MarkChanged();
}

void Component::MarkChanged() {
    if (owner_) {
        owner_->MarkChanged();
    } else {
        // With no owner there is no object to stamp, so only the redraw is requested.
        App::RequestRedraw();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // The owner is tested first because a component not yet attached has none; the caller then
    // gets an empty handle.
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("StartCoroutine: '" + (owner_ ? owner_->name : std::string("?")) +
                     "' is inactive; the routine does not start");
        return {};
    }
    return Scheduler::Get().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    Scheduler::Get().Kill(handle.id());
}

void Component::StopAllCoroutines() {
    Scheduler::Get().KillOwnedBy(this);
}

void Component::Invoke(const std::string& key, float delaySeconds, std::function<void()> action) {
    // The 0 and false mark a call that does not repeat.
    Scheduler::Get().AddInvoke(this, key, delaySeconds, 0, false, std::move(action));
}

void Component::InvokeRepeating(const std::string& key, float delaySeconds, float repeatSeconds,
                                std::function<void()> action) {
    Scheduler::Get().AddInvoke(this, key, delaySeconds, repeatSeconds, true, std::move(action));
}

void Component::CancelInvoke(const std::string& key) {
    Scheduler::Get().CancelInvokes(this, &key);
}

void Component::CancelInvoke() {
    // A null key selects every delayed call of this component, where the overload above passes the
    // address of one key.
    Scheduler::Get().CancelInvokes(this, nullptr);
}

bool Component::IsInvoking(const std::string& key) const {
    return Scheduler::Get().IsInvoking(this, key);
}

}  // namespace engine
