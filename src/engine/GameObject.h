// Scene objects and their transforms. A GameObject has a name, an active flag, one Transform
// (parent, children in sibling order, local position/scale/rotation and derived world values)
// and any number of components. Scenes own their root objects; a parent owns its children.
// Everything else holds plain non-owning pointers. Destroy is deferred to the end of the frame,
// so pointers stay valid through the frame in which an object is destroyed; IsDestroyed() tells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Scene;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Hierarchy. SetParent(nullptr) makes the object a root of its scene. With
    // worldPositionStays the world position, scale and rotation are kept.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;  // direct child by name
    bool IsChildOf(const Transform* ancestor) const;      // true for itself too

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise about z
    void SetLocalRotation(float degrees);

    // World values, composed through the parents (scale, then rotation, then translation).
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    Vec3 lossyScale() const;
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class GameObject;
    friend class SceneRuntime;
    Vec3 LocalToParent(Vec3 p) const;
    // Moves the object's ownership out of its parent or scene, and back in under a new parent
    // (nullptr: a root of its scene).
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(Transform* newParent, std::unique_ptr<GameObject> self);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

class GameObject {
public:
    // Creates an object at the root of the active scene (or under parent when given).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Marks the object and its children for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    // Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Searches the loaded scenes' objects by name (active ones first); nullptr if none.
    static GameObject* Find(const std::string& name);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed_; }

    // Change stamps, for the renderer's cache of what has not moved: every change that shows
    // (its transform, its components' looks, activation, children added or taken away) gives
    // the object a fresh stamp, higher than any before, and asks for a redraw.
    void MarkChanged();
    uint64_t changeStamp() const { return changeStamp_; }
    // The highest stamp handed out so far.
    static uint64_t LatestChangeStamp();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneRuntime;
    explicit GameObject(std::string objectName);
    void AttachComponent(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);

    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> ownedChildren_;  // owned through the transform tree
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    uint64_t changeStamp_ = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
