// Single-instance base for managers: class GameManager : public engine::Singleton<GameManager>.
// The start-up callback (Awake) registers the object as T's instance; the destruction callback
// clears the registration when it is this object. Managers reach each other only through
// T::Instance(), which is null before the first copy wakes and after the registered one is
// destroyed.
//
// IsPersistence (a scene value) decides what a second copy does: a persistent manager keeps its
// first copy across scene loads and a later copy destroys itself; a non-persistent manager lets
// the latest copy take over the registration (the earlier one simply stops being Instance).
//
// Derived managers that override Awake or OnDestroy call the base first; after Awake they check
// IsInstance() and stop when the base has destroyed this copy.
#pragma once

#include "engine/Component.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"

namespace engine {

namespace detail {
// T's registration, one per engine context, so a new App starts with no managers.
template <class T>
struct SingletonRegistration {
    T* instance = nullptr;
    // The registered copy as its base, so the check also works while the derived part is gone.
    const void* registered = nullptr;
};
}  // namespace detail

template <class T>
class Singleton : public Component {
public:
    // Set before the object wakes (in the scene builder).
    bool IsPersistence = false;

    static T* Instance() { return Registration().instance; }

    // Whether this object is the registered one.
    bool IsInstance() const {
        return Registration().registered == static_cast<const void*>(static_cast<const Singleton*>(this));
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (IsPersistence) {
            T* current = Instance();
            if (current != nullptr && current != self) {
                GameObject::Destroy(gameObject());
                return;
            }
            if (current == nullptr) {
                Register(self);
                // Only a root survives a scene load, so the manager's whole tree goes along.
                Transform* root = &gameObject()->transform();
                while (root->parent() != nullptr) root = root->parent();
                GameObject::DontDestroyOnLoad(root->gameObject());
            }
            return;
        }
        Register(self);
    }

    void OnDestroy() override {
        if (IsInstance()) Register(nullptr);
    }

    ~Singleton() override {
        // An object torn down without its destruction callback (an App ending) must not leave a
        // dangling registration behind.
        if (IsInstance()) Register(nullptr);
    }

private:
    static detail::SingletonRegistration<T>& Registration() {
        return EngineContext::Current().Get<detail::SingletonRegistration<T>>();
    }
    void Register(T* self) {
        detail::SingletonRegistration<T>& r = Registration();
        r.instance = self;
        r.registered =
            self != nullptr ? static_cast<const void*>(static_cast<const Singleton*>(this)) : nullptr;
    }
};

}  // namespace engine
