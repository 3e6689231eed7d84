// Easing functions and the tween constructors. Each tween is a start-value capture plus an
// apply function over the eased fraction; the Scheduler steps them on game time.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
// Turns animation requests into Scheduler::TweenState records and gives them to the Scheduler; the
// returned Tween holds only an id. The functions in Tweens go through MakeValueTween or MakePunch,
// which fill in a capture function that reads the start value and an apply function that writes
// each step. Both share that start value through a shared_ptr. The Tween methods look the id up on
// each call, so a handle may outlive its tween.
constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The fraction is not clamped: back and elastic easings pass the end value, and incremental loops
// use fractions above 1. Colour channels can therefore leave their usual range on the way.
template <class T>
T LerpValue(T a, T b, float e);
template <>
float LerpValue(float a, float b, float e) {
    return a + (b - a) * e;
}
template <>
Vec3 LerpValue(Vec3 a, Vec3 b, float e) {
    return a + (b - a) * e;
}
template <>
Color LerpValue(Color a, Color b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

// From + (to - from) * (eased + loop): loop > 0 only for incremental loops, each adding the change.
template <class T>
Tween MakeValueTween(const void* target, GameObject* owner, std::function<T()> getter,
                     std::function<void(T)> setter, T to, float duration) {
    auto state = std::make_unique<Scheduler::TweenState>();
    // Shared because capture and apply are separate closures that must see one value. It is filled
    // at once and read again by capture when the tween starts. Without a getter the start equals
    // the target.
    auto from = std::make_shared<T>(getter ? getter() : to);
    state->target = target;
    state->owner = owner;
    // Scaled once, here; a later SetMotionScale does not touch tweens already made.
    state->duration = duration * Tweens::MotionScale();
    state->capture = [from, getter] {
        if (getter) *from = getter();
    };
    state->apply = [from, to, setter](float eased, int loop) {
        // From 0 to 10, halfway through loop 2, the fraction is 2.5 and the value 25.
        if (setter) setter(LerpValue(*from, to, eased + static_cast<float>(loop)));
    };
    return Tween(Scheduler::Get().AddTween(std::move(state)));
}

// A shake around the start that dies out linearly and ends exactly on the start value.
float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // vibrato counts half waves, so 10 gives five swings each way. Zero or less is treated as one.
    float wave = std::sin(t * kPi * static_cast<float>(std::max(1, vibrato)));
    // elasticity scales only the swing back: 0 removes it, 1 keeps it whole. With vibrato 10 and
    // elasticity 0.5, t = 0.15 gives -1, then -0.5, then -0.425 after the fade-out.
    if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return wave * (1 - t);
}

Tween MakePunch(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity, bool scale) {
    auto state = std::make_unique<Scheduler::TweenState>();
    auto start = std::make_shared<Vec3>();
    Transform* tr = &transform;
    state->target = tr;
    // The closures keep a raw Transform pointer, so the tween is tied to the object that holds the
    // transform and ends with it.
    state->owner = tr->gameObject();
    state->duration = duration * Tweens::MotionScale();
    // PunchCurve shapes the motion itself and needs the plain time fraction; an easing on top
    // would distort the swings.
    state->easeApplies = false;
    state->capture = [start, tr, scale] { *start = scale ? tr->localScale() : tr->localPosition(); };
    // The loop number is ignored, so repeated punches start from the same value and do not add up.
    state->apply = [start, tr, punch, vibrato, elasticity, scale](float t, int) {
        const Vec3 value = *start + punch * PunchCurve(t, vibrato, elasticity);
        if (scale)
            tr->SetLocalScale(value);
        else
            tr->SetLocalPosition(value);
    };
    return Tween(Scheduler::Get().AddTween(std::move(state)));
}
}  // namespace

// The ends are returned exactly, which spares callers rounding errors on the last step. In
// between, the result may leave 0..1: InBack at 0.5 is about -0.088, and OutBack rises above 1
// before settling.
float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutElastic:
            // A sine around 1 that shrinks by the power of two. The 0.75 shift makes the sine -1
            // at t = 0, so the curve starts at 0.
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* t = Scheduler::Get().FindTween(id_)) t->ease = ease;
    return *this;
}

// Negative delays count as none. The motion scale is not applied here.
Tween& Tween::SetDelay(float seconds) {
    if (auto* t = Scheduler::Get().FindTween(id_)) t->delay = std::max(0.0f, seconds);
    return *this;
}

// Any negative count means forever and is stored as -1; 0 becomes a single play.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* t = Scheduler::Get().FindTween(id_)) {
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

// Replaces an earlier action; callbacks are not chained.
Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* t = Scheduler::Get().FindTween(id_)) t->onComplete = std::move(action);
    return *this;
}

// A transform tween still writes to its Transform, so a new owner must not outlive that transform.
Tween& Tween::SetOwner(GameObject* owner) {
    if (auto* t = Scheduler::Get().FindTween(id_)) t->owner = owner;
    return *this;
}

bool Tween::IsActive() const {
    return Scheduler::Get().FindTween(id_) != nullptr;
}

void Tween::Kill() const {
    Scheduler::Get().KillTween(id_);
}

void Tween::Complete(bool withCallbacks) const {
    Scheduler::Get().CompleteTween(id_, withCallbacks);
}

namespace Tweens {
namespace {
// One value for the whole process, unlike the time state, which belongs to the current
// EngineContext. A test that changes it must set it back.
float motionScale = 1;
}  // namespace

void SetMotionScale(float scale) {
    motionScale = scale < 0 ? 0 : scale;
}

float MotionScale() {
    return motionScale;
}

// Each step sets a world position through the current parent, so a parent that moves meanwhile
// does not carry the path along. LocalMove does follow its parent.
Tween Move(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return MakeValueTween<Vec3>(
        t, t->gameObject(), [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration);
}

Tween LocalMove(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return MakeValueTween<Vec3>(
        t, t->gameObject(), [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to,
        duration);
}

Tween Scale(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return MakeValueTween<Vec3>(
        t, t->gameObject(), [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to,
        duration);
}

// Interpolates plain degrees and does not look for the shorter way: from 350 to 10 it turns back
// through 340 degrees.
Tween Rotate(Transform& transform, float toDegrees, float duration) {
    Transform* t = &transform;
    return MakeValueTween<float>(
        t, t->gameObject(), [t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, toDegrees,
        duration);
}

Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(transform, punch, duration, vibrato, elasticity, false);
}

Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(transform, punch, duration, vibrato, elasticity, true);
}

// These have no owner, so no object's end stops them. If the functions capture an object, call
// SetOwner or kill the tween before that object goes.
Tween To(const void* target, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
    return MakeValueTween<float>(target, nullptr, std::move(getter), std::move(setter), to, duration);
}

Tween To(const void* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
         float duration) {
    return MakeValueTween<Vec3>(target, nullptr, std::move(getter), std::move(setter), to, duration);
}

Tween To(const void* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
         float duration) {
    return MakeValueTween<Color>(target, nullptr, std::move(getter), std::move(setter), to, duration);
}

// Matches the address given when the tween was made; for transform tweens that is the Transform,
// not its GameObject.
void Kill(const void* target) {
    Scheduler::Get().KillTweens(target);
}
void Complete(const void* target, bool withCallbacks) {
    Scheduler::Get().CompleteTweens(target, withCallbacks);
}
bool IsTweening(const void* target) {
    return Scheduler::Get().IsTweening(target);
}
int ActiveCount() {
    return Scheduler::Get().TweenCount();
}

}  // namespace Tweens
}  // namespace engine
