// Transform: the hierarchy (ownership moves with the parent link) and the local/world maths.
// A point goes from local to parent space by scale, then rotation about z, then translation.
#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneRuntime.h"

namespace engine {
namespace {
// Keeps the object tree and converts points between local and world space. The same link is
// recorded three times: in parent_, in the parent's children_ and in its ownedChildren_, or for a
// root in the scene's roots_. DetachFromOwner and AttachTo change these together, and SetParent
// runs them in that order. World values are worked out by walking the parent links on each call,
// so they are right only while those links are. Setters store local values and call MarkChanged
// when something really changed.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Gives 0 instead of infinity or NaN for an axis scaled to zero, so a flattened parent cannot put
// unusable numbers into a child's transform.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}
}  // namespace

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Hands the object's ownership to the caller, who must keep the result, because dropping it
// destroys the object. Returns null when no list owns the object. scene_ stays as it was, and
// AttachTo relies on that when the object becomes a root.
std::unique_ptr<GameObject> Transform::DetachFromOwner() {
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        auto& owned = parent_->owner_->ownedChildren_;
        for (auto it = owned.begin(); it != owned.end(); ++it) {
            if (it->get() == owner_) {
                // The pointer is moved out before the erase, since erasing a slot that still owned
                // the object would delete it.
                self = std::move(*it);
                owned.erase(it);
                break;
            }
        }
        parent_ = nullptr;
    } else if (Scene* scene = owner_->scene_) {
        auto& roots = scene->roots_;
        for (auto it = roots.begin(); it != roots.end(); ++it) {
            if (it->get() == owner_) {
                self = std::move(*it);
                roots.erase(it);
                break;
            }
        }
    }
    return self;
}

// Adds the object as the last sibling. Under a parent it takes over the parent's scene; as a root
// it stays in its own scene, or joins the active one if it had none.
void Transform::AttachTo(Transform* newParent, std::unique_ptr<GameObject> self) {
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        newParent->owner_->ownedChildren_.push_back(std::move(self));
        owner_->SetSceneRecursive(newParent->owner_->scene_);
    } else {
        parent_ = nullptr;
        Scene* scene = owner_->scene_ ? owner_->scene_ : SceneRuntime::Get().Active();
        scene->roots_.push_back(std::move(self));
        owner_->SetSceneRecursive(scene);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so this also refuses making an object its own parent.
    // Either case would close a loop and the walks up parent_ would never end.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: '" + owner_->name +
                   "' cannot become a child of its own descendant");
        return;
    }
    // Read before detaching, because all four values depend on the old chain of parents.
    const bool wasActive = owner_->activeInHierarchy();
    const Vec3 worldPosition = position();
    const float worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    Transform* oldParent = parent_;

    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) {
        Log::Error("Transform::SetParent: '" + owner_->name + "' is not owned by a scene");
        return;
    }
    AttachTo(newParent, std::move(self));
    // Both subtrees change, the one it leaves and the one it joins, and so does the object.
    if (oldParent) oldParent->owner_->MarkChanged();
    if (newParent) newParent->owner_->MarkChanged();

    // Turns the saved world values into local ones under the new parent, so this must follow
    // AttachTo. A world scale of 2 under a parent scale of 4 becomes a local scale of 0.5. Without
    // the flag the local values stay and the object shifts with its new parent.
    if (worldPositionStays) {
        if (parent_) {
            const Vec3 parentScale = parent_->lossyScale();
            localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
        } else {
            localScale_ = worldScale;
        }
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // A new chain of parents can switch the object on or off. The change is reported only after
    // the transform has its final values.
    const bool nowActive = owner_->activeInHierarchy();
    if (wasActive != nowActive) SceneRuntime::ActivationChanged(owner_, nowActive);
    owner_->MarkChanged();
}

// Counts in children_ for a child and in roots_ for a root. An object found in no scene gives 0.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    if (Scene* scene = owner_->scene_) {
        const auto& roots = scene->roots_;
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == owner_) return static_cast<int>(i);
    }
    return 0;
}

// The index is the place after the move. With A, B, C, D, moving A to 2 first leaves B, C, D and
// then gives B, C, A, D. For a child only children_ is reordered; ownedChildren_ keeps its own
// order, which is why owners are searched by pointer.
void Transform::SetSiblingIndex(int index) {
    const int from = GetSiblingIndex();
    if (parent_) {
        auto& siblings = parent_->children_;
        const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
        if (to == from) return;
        siblings.erase(siblings.begin() + from);
        siblings.insert(siblings.begin() + to, this);
    } else if (Scene* scene = owner_->scene_) {
        auto& roots = scene->roots_;
        const int to = std::clamp(index, 0, static_cast<int>(roots.size()) - 1);
        if (to == from || from >= static_cast<int>(roots.size())) return;
        std::unique_ptr<GameObject> self = std::move(roots[static_cast<size_t>(from)]);
        roots.erase(roots.begin() + from);
        roots.insert(roots.begin() + to, std::move(self));
    }
    owner_->MarkChanged();
    if (parent_) parent_->owner_->MarkChanged();  // the parent's subtree draws in a new order
}

void Transform::SetAsLastSibling() {
    // Far above any real sibling count, so the clamp turns it into the last place.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_)
        if (child->owner_->name == childName) return child;
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// An equal value returns early, so writing the same position every frame marks nothing as changed.
// Scale and rotation work the same way.
void Transform::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    owner_->MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    owner_->MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    owner_->MarkChanged();
}

// With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2),
// then (5, 2).
Vec3 Transform::LocalToParent(Vec3 p) const {
    const Vec3 s{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    const float r = localRotation_ * kDegToRad;
    const float c = std::cos(r), n = std::sin(r);
    return {localPosition_.x + c * s.x - n * s.y, localPosition_.y + n * s.x + c * s.y,
            localPosition_.z + s.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 inParent = LocalToParent(local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes LocalToParent backwards, starting from the outermost parent: translation, rotation, then
// scale. In the example there, (5, 2) returns to (1, 0). An axis with zero scale gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 d = inParent - localPosition_;
    const float r = -localRotation_ * kDegToRad;
    const float c = std::cos(r), n = std::sin(r);
    const Vec3 unrotated{c * d.x - n * d.y, n * d.x + c * d.y, d.z};
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

// localPosition_ is already in parent space, so the object's own rotation and scale play no part.
Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

// Componentwise product through the parents; exact unless a rotated parent scales unevenly,
// where a skew has no position/rotation/scale form anyway.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

// Adds plain degrees without wrapping, so 350 under a parent at 20 reads 370.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

}  // namespace engine
