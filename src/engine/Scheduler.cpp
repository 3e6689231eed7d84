// The frame scheduler: routines resumed on game time, delayed calls, tween stepping. Entries
// are only erased at the end of a step, so callbacks may start, kill or cancel anything.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRuntime.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Game time is a sum of frame deltas and waits are floats: a wait of 0.2 s must be due on the
// frame whose time is 12/60 s even when the sums differ in the last bits.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// One started routine. Entries are held by unique_ptr, so a pointer to one survives growth of
// routines_ when a resumed routine starts others. Wait::None means no wait is recorded, as while
// the routine runs; Ready means that what it awaited has ended.
struct Scheduler::RoutineEntry {
    enum class Wait { None, Seconds, Frame, Routine, Ready };
    uint64_t id = 0;
    coro::coroutine_handle<Routine::promise_type> handle{};
    Component* owner = nullptr;
    Wait wait = Wait::None;
    double resumeAt = 0;
    int64_t resumeFrame = 0;
    uint64_t waitingOn = 0;
    bool executing = false;
    bool killed = false;
    bool finished = false;
};

// One delayed call. A cancelled or spent call is only marked dead; the entry stays until the
// outermost step ends, so the index and pointer held by StepInvokes remain valid.
struct Scheduler::InvokeEntry {
    Component* owner = nullptr;
    std::string key;
    double due = 0;
    double repeat = 0;
    // The earliest frame that may run the call, so even a delay of zero waits for the frame after
    // the one that scheduled it.
    int64_t minFrame = 0;
    bool repeating = false;
    bool dead = false;
    std::function<void()> action;
};

Scheduler& Scheduler::Get() {
    return EngineContext::Current().Get<Scheduler>();
}

// Gives the earliest game time at which a step has work: now while a tween is live or a routine
// waits for a frame, else the smallest resume or due time, and nothing when idle. With a wait
// ending at 5.0 and a call due at 3.5 the result is 3.5.
std::optional<double> Scheduler::NextDeadline() const {
    const double now = Time::timeAsDouble();
    std::optional<double> next;
    auto consider = [&](double at) { next = next ? std::min(*next, at) : at; };
    for (const auto& t : tweens_)
        if (!t->dead) return now;
    for (const auto& e : routines_) {
        if (e->finished || e->killed) continue;
        switch (e->wait) {
            case RoutineEntry::Wait::Seconds:
                consider(e->resumeAt);
                break;
            case RoutineEntry::Wait::Routine:
                break;  // woken by the routine it waits on
            default:
                return now;
        }
    }
    for (const auto& e : invokes_)
        if (!e->dead) consider(e->due);
    return next;
}

// ---- Routines ----

Scheduler::RoutineEntry* Scheduler::FindRoutine(uint64_t id) const {
    if (id == 0) return nullptr;
    for (const auto& e : routines_)
        if (e->id == id) return e.get();
    return nullptr;
}

// Takes over the frame and runs it at once, up to its first suspension, before returning. A
// routine that never suspends has finished by then, and its handle reports not running. An empty
// Routine gives a default handle.
RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->handle = handle;
    entry->owner = owner;
    // The id must be set and the entry stored before the first resume: await_suspend passes this
    // id to FindRoutine, and without a match the wait would not be recorded and the routine would
    // never be due.
    handle.promise().id = entry->id;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    Resume(*raw);
    return RoutineHandle(raw->id);
}

void Scheduler::Resume(RoutineEntry& entry) {
    // Cleared before resuming, because the next co_await records its wait during resume();
    // clearing afterwards would lose it.
    entry.wait = RoutineEntry::Wait::None;
    entry.executing = true;
    entry.handle.resume();
    entry.executing = false;
    if (entry.handle.done() || entry.killed) Finish(entry);
}

void Scheduler::Finish(RoutineEntry& entry) {
    if (entry.finished) return;
    // Everything is marked before the frame is destroyed, so a local destructor that kills this
    // same routine finds it finished and the frame is destroyed only once.
    entry.finished = true;
    entry.killed = true;
    auto handle = entry.handle;
    entry.handle = {};
    const uint64_t id = entry.id;
    // Destroying the frame runs the routine's local destructors, which may call back in here.
    if (handle) handle.destroy();
    // Waiters are made Ready instead of being resumed here, so a chain of waiting routines does
    // not nest on the stack; StepRoutines resumes them. A killed routine releases its waiters in
    // the same way as one that ran to its end.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* waiter = routines_[i].get();
        if (!waiter->finished && waiter->wait == RoutineEntry::Wait::Routine && waiter->waitingOn == id)
            waiter->wait = RoutineEntry::Wait::Ready;
    }
}

bool Scheduler::IsRunning(uint64_t id) const {
    const RoutineEntry* e = FindRoutine(id);
    return e && !e->finished && !e->killed;
}

void Scheduler::Kill(uint64_t id) {
    RoutineEntry* e = FindRoutine(id);
    if (!e || e->finished) return;
    e->killed = true;
    // A routine that kills itself ends at its next suspension: its frame is still running.
    if (!e->executing) Finish(*e);
}

void Scheduler::KillOwnedBy(const Component* owner) {
    // Uses an index and reads the size each turn, because Kill runs destructors that may start
    // routines and move the vector's storage.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->owner == owner && !e->finished) Kill(e->id);
    }
}

void Scheduler::WaitSeconds(uint64_t id, double seconds) {
    if (RoutineEntry* e = FindRoutine(id)) {
        e->wait = RoutineEntry::Wait::Seconds;
        // Counted from the frame of the co_await, not from when the previous wait was due, so
        // repeated waits round up to whole frames: at 60 frames a second, waits of 0.02 s resume
        // every second frame.
        e->resumeAt = Time::timeAsDouble() + seconds;
        // Even a wait of zero lasts until the next frame, so a loop on WaitSeconds(0) is not
        // resumed again in each pass of the same step.
        e->resumeFrame = Time::frameCount() + 1;
    }
}

void Scheduler::WaitNextFrame(uint64_t id) {
    if (RoutineEntry* e = FindRoutine(id)) {
        e->wait = RoutineEntry::Wait::Frame;
        e->resumeFrame = Time::frameCount() + 1;
    }
}

void Scheduler::WaitRoutine(uint64_t id, uint64_t target) {
    if (RoutineEntry* e = FindRoutine(id)) {
        // A target that has ended or is unknown would never release the waiter, so the waiter is
        // made Ready at once.
        e->wait = IsRunning(target) ? RoutineEntry::Wait::Routine : RoutineEntry::Wait::Ready;
        e->waitingOn = target;
    }
}

void Scheduler::StepRoutines() {
    ++stepDepth_;
    const int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    // A routine that finishes releases its waiters in the same frame: repeat while anything ran.
    for (int pass = 0; pass < 64; ++pass) {
        bool resumed = false;
        // Fixed for this pass. A routine started meanwhile has already run to its first suspension
        // in Start and is first looked at in the next pass.
        const size_t count = routines_.size();
        for (size_t i = 0; i < count; ++i) {
            RoutineEntry* e = routines_[i].get();
            if (e->finished || e->killed || e->executing) continue;
            bool due = false;
            switch (e->wait) {
                case RoutineEntry::Wait::Seconds:
                    due = frame >= e->resumeFrame && now + kTimeEpsilon >= e->resumeAt;
                    break;
                case RoutineEntry::Wait::Frame:
                    due = frame >= e->resumeFrame;
                    break;
                case RoutineEntry::Wait::Ready:
                    due = true;
                    break;
                // Not due by time: Finish turns a wait on a routine into Ready when that routine
                // ends.
                case RoutineEntry::Wait::Routine:
                case RoutineEntry::Wait::None:
                    break;
            }
            if (!due) continue;
            Resume(*e);
            resumed = true;
        }
        if (!resumed) break;
    }
    --stepDepth_;
    // Only the outermost step erases, so a step nested inside a callback cannot shift the entries
    // that an outer loop is indexing.
    if (stepDepth_ == 0) {
        routines_.erase(
            std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return e->finished; }),
            routines_.end());
    }
}

int Scheduler::RoutineCount() const {
    int n = 0;
    for (const auto& e : routines_) n += (!e->finished && !e->killed) ? 1 : 0;
    return n;
}

// ---- Delayed calls ----

void Scheduler::AddInvoke(Component* owner, const std::string& key, double delay, double repeat,
                          bool repeating, std::function<void()> action) {
    auto entry = std::make_unique<InvokeEntry>();
    entry->owner = owner;
    entry->key = key;
    // A negative delay counts as zero.
    entry->due = Time::timeAsDouble() + std::max(0.0, delay);
    entry->repeat = repeat;
    entry->repeating = repeating;
    entry->minFrame = Time::frameCount() + 1;
    entry->action = std::move(action);
    invokes_.push_back(std::move(entry));
}

void Scheduler::CancelInvokes(const Component* owner, const std::string* key) {
    // With a null key, all of the owner's calls are cancelled. A repeating call may cancel itself
    // from its own action, as its next turn finds it dead.
    for (auto& e : invokes_)
        if (e->owner == owner && (!key || e->key == *key)) e->dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& key) const {
    for (const auto& e : invokes_)
        if (!e->dead && e->owner == owner && e->key == key) return true;
    return false;
}

void Scheduler::StepInvokes() {
    ++stepDepth_;
    const int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->dead || frame < e->minFrame || now + kTimeEpsilon < e->due) continue;
        // The entry is settled before its action runs, so a one-shot action finds its own call no
        // longer pending and may schedule it again. A repeat adds to the old due time, not to now,
        // so lateness does not build up: due at 1.0 with a repeat of 0.5 and run at 1.02, it is
        // next due at 1.5.
        if (e->repeating) {
            // At most once per frame; a repeat shorter than a frame falls behind rather than bursts.
            e->due = e->repeat > 0 ? e->due + e->repeat : now;
            e->minFrame = frame + 1;
        } else {
            e->dead = true;
        }
        std::function<void()> action = e->action;
        if (action) detail::Guarded("Invoke", [&] { action(); });
    }
    --stepDepth_;
    if (stepDepth_ == 0) {
        invokes_.erase(
            std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->dead; }),
            invokes_.end());
    }
}

// ---- Tweens ----

uint64_t Scheduler::AddTween(std::unique_ptr<TweenState> tween) {
    tween->id = nextTweenId_++;
    tween->createdFrame = Time::frameCount();
    const uint64_t id = tween->id;
    tweens_.push_back(std::move(tween));
    App::RequestRedraw();
    return id;
}

Scheduler::TweenState* Scheduler::FindTween(uint64_t id) {
    // A dead tween still in the list counts as gone, so killing or completing it again does
    // nothing.
    if (id == 0) return nullptr;
    for (auto& t : tweens_)
        if (t->id == id) return t->dead ? nullptr : t.get();
    return nullptr;
}

void Scheduler::KillTween(uint64_t id) {
    // Leaves the value where the last step put it and runs no onComplete, unlike CompleteTween.
    if (TweenState* t = FindTween(id)) t->dead = true;
}

void Scheduler::CompleteTween(uint64_t id, bool withCallbacks) {
    if (TweenState* t = FindTween(id)) Finalize(*t, withCallbacks);
}

void Scheduler::KillTweens(const void* target) {
    for (auto& t : tweens_)
        if (t->target == target) t->dead = true;
}

void Scheduler::CompleteTweens(const void* target, bool withCallbacks) {
    // Taken before the loop, so tweens that a completion callback adds for the same target keep
    // running instead of being completed too.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState* t = tweens_[i].get();
        if (!t->dead && t->target == target) Finalize(*t, withCallbacks);
    }
}

bool Scheduler::IsTweening(const void* target) const {
    for (const auto& t : tweens_)
        if (!t->dead && t->target == target) return true;
    return false;
}

int Scheduler::TweenCount() const {
    int n = 0;
    for (const auto& t : tweens_) n += t->dead ? 0 : 1;
    return n;
}

namespace {
// Applies the tween at a fraction of one loop, with loops counted from 0. Yoyo mirrors odd loops
// before easing, so 0.25 in loop 1 becomes 0.75. Incremental hands the loop number to apply; the
// other types hand it 0.
void ApplyAt(Scheduler::TweenState& t, float fraction, int loop) {
    float f = fraction;
    if (t.loopType == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
    const float eased = t.easeApplies ? Evaluate(t.ease, f) : f;
    if (t.apply) t.apply(eased, t.loopType == LoopType::Incremental ? loop : 0);
}
}  // namespace

void Scheduler::Finalize(TweenState& t, bool withCallbacks) {
    if (t.dead) return;
    // A tween completed before its first step or during its delay has not run capture yet, so that
    // is done before the end is applied.
    if (!t.started) {
        t.started = true;
        if (t.capture) t.capture();
    }
    // The last loop's index. A Yoyo tween of 2 loops gives 1, so the fraction 1 is mirrored to 0
    // and it ends where it began; with 3 loops it ends at the far side. An endless tween is
    // completed as loop 0.
    const int lastLoop = t.loops < 0 ? 0 : std::max(0, t.loops - 1);
    ApplyAt(t, 1, lastLoop);
    // Dead before the callback, so a callback that tweens the same target again is not confused.
    t.dead = true;
    App::RequestRedraw();
    if (withCallbacks && t.onComplete) {
        std::function<void()> done = t.onComplete;
        detail::Guarded("tween OnComplete", [&] { done(); });
    }
}

void Scheduler::StepTweens(double delta) {
    ++stepDepth_;
    bool animated = false;
    const int64_t frame = Time::frameCount();
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState* t = tweens_[i].get();
        if (t->dead) continue;
        animated = true;
        // This frame's delta passed before the tween existed.
        if (t->createdFrame >= frame) continue;
        t->elapsed += delta;
        if (t->elapsed + kTimeEpsilon < t->delay) continue;
        // Because elapsed includes the delay, capture runs on the first step after the delay is
        // over, not when the tween is added.
        if (!t->started) {
            t->started = true;
            if (t->capture) t->capture();
        }
        const double play = std::max(0.0, t->elapsed - t->delay);
        const double duration = t->duration;
        // A duration of zero would be divided by below, so such a tween is finalized here even
        // when endless. Negative loops mean endless and skip the second test.
        if (duration <= 0 || (t->loops >= 0 && play + kTimeEpsilon >= duration * t->loops)) {
            Finalize(*t, true);
            continue;
        }
        // With a duration of 0.5 and a play of 1.2, loop is 2 and fraction is (1.2 - 1.0) / 0.5 =
        // 0.4. The epsilon may enter a loop slightly early, which makes the difference negative;
        // the clamp turns that into 0.
        const int loop = static_cast<int>((play + kTimeEpsilon) / duration);
        const double fraction = std::max(0.0, (play - loop * duration) / duration);
        ApplyAt(*t, static_cast<float>(fraction), loop);
    }
    if (animated) App::RequestRedraw();
    --stepDepth_;
    if (stepDepth_ == 0) {
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->dead; }),
                      tweens_.end());
    }
}

// ---- Lifetime ----

void Scheduler::ForgetComponent(const Component* component) {
    KillOwnedBy(component);
    CancelInvokes(component, nullptr);
}

void Scheduler::ForgetObject(const GameObject* object) {
    // A tween belongs to the object through its owner or by targeting its transform, so both are
    // matched.
    const void* transform = &object->transform();
    for (auto& t : tweens_)
        if (t->owner == object || t->target == transform) t->dead = true;
}

void Scheduler::Clear() {
    // The list is swapped out first, so a destructor that calls back while its frame is torn down
    // finds no routines here. Unlike Finish, this releases no waiters, since their frames are
    // destroyed as well.
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    routines.swap(routines_);
    for (auto& e : routines) {
        if (!e->finished && e->handle) {
            auto handle = e->handle;
            e->handle = {};
            e->finished = true;
            handle.destroy();
        }
    }
    std::vector<std::unique_ptr<InvokeEntry>> invokes;
    invokes.swap(invokes_);
    std::vector<std::unique_ptr<TweenState>> tweens;
    tweens.swap(tweens_);
    stepDepth_ = 0;
}

}  // namespace engine
