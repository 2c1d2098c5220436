#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/RoutineFramePool.h"

namespace Engine {

class RoutineScheduler;

// Identifies a started routine, to stop it or ask whether it still runs. Empty when the routine
// could not be started or finished before its first wait.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsNone() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. Set by the awaitables below.
enum class RoutineWait : uint8_t {
    None,
    NextFrame,
    Seconds,          // scaled game time
    SecondsRealtime,  // unscaled time
    EndOfFrame,
    FixedUpdate,
    Until,
    Routine,  // another started routine (by handle)
};

// A timed routine: a C++20 coroutine that the main loop resumes when what it awaits has come.
//
//   Routine Blink(Light& light) {
//       for (;;) { light.Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(light));
//
// A Routine that is never started does nothing and frees its frame. `co_await OtherRoutine()`
// runs a nested routine to its end inside this one. Lambdas that are coroutines must not
// capture anything (the lambda object dies before the routine does): pass state as parameters.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from the routine frame pool: starting a routine does not allocate once
        // one of its size has run and ended.
        static void* operator new(size_t bytes) { return RoutineFramePool::Allocate(bytes); }
        static void operator delete(void* frame, size_t bytes) noexcept {
            RoutineFramePool::Free(frame, bytes);
        }

        // The routine that awaits this one as a nested routine, if any.
        std::coroutine_handle<promise_type> parent{};
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a Routine runs it as a nested routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_{};
};

namespace Detail {
// Records what the routine being resumed now waits for. Defined by the scheduler.
void SuspendCurrentRoutine(RoutineWait wait, double seconds, std::function<bool()> predicate,
                           uint64_t routine);
}  // namespace Detail

// Resume at the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        Detail::SuspendCurrentRoutine(RoutineWait::NextFrame, 0.0, {}, 0);
    }
    void await_resume() const noexcept {}
};

// Resume once `seconds` of scaled game time have passed (never in the same frame).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        Detail::SuspendCurrentRoutine(RoutineWait::Seconds, static_cast<double>(seconds), {}, 0);
    }
    void await_resume() const noexcept {}
};

// Resume once `seconds` of unscaled time have passed; time scale 0 does not hold it back.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        Detail::SuspendCurrentRoutine(RoutineWait::SecondsRealtime, static_cast<double>(seconds),
                                      {}, 0);
    }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        Detail::SuspendCurrentRoutine(RoutineWait::EndOfFrame, 0.0, {}, 0);
    }
    void await_resume() const noexcept {}
};

// Resume after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        Detail::SuspendCurrentRoutine(RoutineWait::FixedUpdate, 0.0, {}, 0);
    }
    void await_resume() const noexcept {}
};

// Resume in the first routine pass (from the next frame on) in which the predicate holds.
//
// GCC 12 mishandles the lifetime of a temporary awaiter whose predicate captures something with
// a destructor (a shared_ptr, a std::string): `co_await WaitUntil{[p] {...}}` can crash when the
// routine resumes. Name the awaiter first (`WaitUntil ready{[p] {...}}; co_await ready;`), or
// capture only plain values and pointers. The same holds for WaitWhile.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) {
        Detail::SuspendCurrentRoutine(RoutineWait::Until, 0.0, std::move(predicate), 0);
    }
    void await_resume() const noexcept {}
};

// Resume in the first routine pass (from the next frame on) in which the predicate fails.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) {
        Detail::SuspendCurrentRoutine(
            RoutineWait::Until, 0.0, [p = std::move(predicate)] { return !p(); }, 0);
    }
    void await_resume() const noexcept {}
};

// Resume once another started routine has ended (at once if it already has).
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return routine.IsNone(); }
    void await_suspend(std::coroutine_handle<>) const {
        Detail::SuspendCurrentRoutine(RoutineWait::Routine, 0.0, {}, routine.id);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
