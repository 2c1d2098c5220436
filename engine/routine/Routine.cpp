#include "engine/routine/Routine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

namespace Detail {
// The routine being resumed; set by the scheduler around every resume.
bool CurrentRoutineStopped();
void SetCurrentLeaf(std::coroutine_handle<Routine::promise_type> leaf);
void StopCurrentRoutine();
}  // namespace Detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
    // A nested routine hands control straight back to the routine that awaited it, unless the
    // whole routine is being stopped.
    auto awaiting = done.promise().parent;
    if (awaiting && !Detail::CurrentRoutineStopped()) {
        Detail::SetCurrentLeaf(awaiting);
        return awaiting;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine stopped by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    Detail::StopCurrentRoutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    handle_.promise().parent = awaiting;
    Detail::SetCurrentLeaf(handle_);
    return handle_;
}

}  // namespace Engine
