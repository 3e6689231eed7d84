// Internal: the per-frame runner of timed routines, delayed calls and tweens. Components,
// RoutineHandle, the awaitables and the Tweens functions forward here; the App loop steps it.
// Game code uses Component/Routine/Tween instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {

class Component;
class GameObject;

class Scheduler {
public:
    static Scheduler& Get();

    // Routines.
    RoutineHandle Start(Routine routine, Component* owner);
    bool IsRunning(uint64_t id) const;
    void Kill(uint64_t id);
    void KillOwnedBy(const Component* owner);
    void WaitSeconds(uint64_t id, double seconds);
    void WaitNextFrame(uint64_t id);
    void WaitRoutine(uint64_t id, uint64_t target);
    void StepRoutines();
    int RoutineCount() const;

    // Delayed calls.
    void AddInvoke(Component* owner, const std::string& key, double delay, double repeat, bool repeating,
                   std::function<void()> action);
    void CancelInvokes(const Component* owner, const std::string* key);
    bool IsInvoking(const Component* owner, const std::string& key) const;
    void StepInvokes();

    // Tweens.
    struct TweenState {
        uint64_t id = 0;
        const void* target = nullptr;
        GameObject* owner = nullptr;
        float duration = 0, delay = 0;
        double elapsed = 0;
        int64_t createdFrame = 0;  // a tween made during frame F first advances in frame F + 1
        Ease ease = Ease::OutQuad;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        bool started = false, dead = false;
        bool easeApplies = true;                // punches follow their own curve
        std::function<void()> capture;          // reads the start value
        std::function<void(float, int)> apply;  // eased fraction, loop index
        std::function<void()> onComplete;
    };
    uint64_t AddTween(std::unique_ptr<TweenState> tween);
    TweenState* FindTween(uint64_t id);
    void KillTween(uint64_t id);
    void CompleteTween(uint64_t id, bool withCallbacks);
    void KillTweens(const void* target);
    void CompleteTweens(const void* target, bool withCallbacks);
    bool IsTweening(const void* target) const;
    int TweenCount() const;
    void StepTweens(double delta);

    // When the next frame is needed, in game time: now (the current time) while a tween runs or
    // a routine waits for the next frame, the earliest wait or delayed call otherwise; nullopt
    // when nothing is scheduled. The idle loop sleeps until then.
    std::optional<double> NextDeadline() const;

    // Lifetime hooks.
    void ForgetComponent(const Component* component);  // routines and delayed calls
    void ForgetObject(const GameObject* object);       // tweens owned by it
    void Clear();

private:
    struct RoutineEntry;
    struct InvokeEntry;
    RoutineEntry* FindRoutine(uint64_t id) const;
    void Resume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    void Finalize(TweenState& tween, bool withCallbacks);

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<std::unique_ptr<TweenState>> tweens_;
    uint64_t nextRoutineId_ = 1;
    uint64_t nextTweenId_ = 1;
    int stepDepth_ = 0;
};

}  // namespace engine
