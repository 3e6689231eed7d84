// Routine frames, handles and the awaitables: all forward to the Scheduler, which owns the frames
// once started.
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Rethrowing the exception in flight lets the typed handler read its message. Returning
    // normally takes the coroutine to its final suspend point, where Scheduler::Resume sees done()
    // and finishes it like any other.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A frame has one owner: the one held so far is destroyed before the other's is taken, and
        // the other is emptied so that its destructor does not destroy the same frame.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    return id_ != 0 && Scheduler::Get().IsRunning(id_);
}

void RoutineHandle::Kill() const {
    Scheduler::Get().Kill(id_);
}

void RoutineHandle::await_suspend(coro::coroutine_handle<Routine::promise_type> waiter) const {
    Scheduler::Get().WaitRoutine(waiter.promise().id, id_);
}

void WaitSeconds::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    Scheduler::Get().WaitSeconds(h.promise().id, seconds);
}

void NextFrame::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    Scheduler::Get().WaitNextFrame(h.promise().id);
}

}  // namespace engine
