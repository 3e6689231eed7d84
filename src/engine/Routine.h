// Timed routines: C++20 coroutines resumed only by the frame scheduler, on game time.
//
//   Routine Deal(CardPile* pile) {            // parameters by value: the caller's frame is gone
//       co_await WaitSeconds(0.2f);            // resumes on the first frame at or after +0.2 s
//       co_await NextFrame();                  // resumes on the next frame
//       co_await otherHandle;                  // resumes once that routine has finished
//   }
//   RoutineHandle h = component->StartCoroutine(Deal(pile));
//
// A routine belongs to the component that started it; killing one, or all of an owner's, is a
// handle operation. A killed routine's frame is destroyed at once (its locals' destructors run)
// and it never resumes.
#pragma once

#include <cstdint>
#include <exception>

#include "engine/Coroutine.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // logged; the routine ends
        uint64_t id = 0;             // set by the scheduler
    };

    Routine() = default;
    explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // The scheduler takes the coroutine frame over.
    coro::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    coro::coroutine_handle<promise_type> handle_{};
};

// Identifies a started routine. A default handle names nothing. Handles stay safe to use after the
// routine ends (they then report not running).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool IsRunning() const;
    void Kill() const;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // co_await handle: resumes once that routine has finished (at once if it is not running).
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> waiter) const;
    void await_resume() const noexcept {}

private:
    uint64_t id_ = 0;
};

// co_await WaitSeconds(s): resumes on the first frame whose game time is at or after start + s.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
