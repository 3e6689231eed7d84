// Tweens: values animated over game time by the frame loop (after routines, before late
// callbacks). Each tween has a target (any address, usually the Transform or graphic it drives)
// so every tween of a target can be completed or killed together; a tween whose owner object is
// destroyed dies with it. Default easing: out-quad. A tween made during a frame first advances on
// the next frame, so a 0.2 s tween ends on the frame 0.2 s of game time after the one it was made
// in. The start value is read when the tween starts (after its delay).
//
//   Tweens::Move(card->transform(), slot, 0.2f).OnComplete([=] { Landed(); });
//   Tweens::Complete(&card->transform());          // jump to the end, running completions
//   Tweens::Kill(&card->transform());              // stop where it is, no completions
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;

enum class Ease {
    Linear = 0,
    OutQuad = 1,
    InQuad = 2,
    InOutQuad = 3,
    InSine = 4,
    OutSine = 5,
    InOutSine = 6,
    OutCubic = 7,
    InOutCubic = 8,
    OutBack = 9,
    InBack = 10,
    OutElastic = 11,
    OutBounce = 12,
};

// Pure easing: maps t in 0..1 to the eased fraction (0 at 0, 1 at 1).
float Evaluate(Ease ease, float t);

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// A value handle to a running tween; operations on a finished tween do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: total plays, -1 for forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);
    // Ties the tween's life to an object (default: the transform's object for transform tweens).
    Tween& SetOwner(GameObject* owner);

    bool IsActive() const;
    void Kill() const;
    void Complete(bool withCallbacks = true) const;

private:
    uint64_t id_ = 0;
};

namespace Tweens {
// Transforms (target: &transform).
Tween Move(Transform& transform, Vec3 to, float duration);
Tween LocalMove(Transform& transform, Vec3 to, float duration);
Tween Scale(Transform& transform, Vec3 to, float duration);
Tween Rotate(Transform& transform, float toDegrees, float duration);
// Punches shake around the start value and end exactly on it.
Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Plain values: fades of images, texts, transparency groups and audio volume are built on these.
Tween To(const void* target, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween To(const void* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
         float duration);
Tween To(const void* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
         float duration);

// A factor every tween's duration is multiplied by when it is made (1 by default). A game that
// offers reduced motion sets it below 1, so slides, flips and fades become short; delays and
// timed routines keep their length.
void SetMotionScale(float scale);
float MotionScale();

// Every tween of a target.
void Kill(const void* target);
void Complete(const void* target, bool withCallbacks = true);
bool IsTweening(const void* target);
int ActiveCount();
}  // namespace Tweens

}  // namespace engine
