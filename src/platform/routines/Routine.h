#pragma once
// Routine: a resumable routine written as a C++20 coroutine, run by the engine on the main
// thread, either on a component (Component::StartRoutine) or by the routine scheduler
// (RoutineScheduler::RunRoutine).
//
//   Routine Blink(GameObject* target) {
//     for (;;) {
//       target->SetActive(!target->activeSelf());
//       co_await WaitForSeconds(0.5f);
//     }
//   }
//   component->StartRoutine(Blink(target));
//
// A Routine object owns a routine that has not started; starting it hands it to the
// engine, which runs its first step at once, inside the starting call, up to its first
// co_await. A Routine that is never started is destroyed with it and never runs.
//
// Waits, each resumed on the main thread by the facility that runs the routine:
//   co_await WaitForNextFrame()      the next run in a later frame (the next physics step
//                                    in the scheduler's FixedUpdate segment)
//   co_await WaitForSeconds(s)       the first run once s seconds of scaled game time have
//                                    passed (and never in the run where the wait began)
//   co_await WaitForEndOfFrame()     step 10 of this frame (component routines only)
//
// A routine that throws ends; the exception leaves the call that resumed it (the starting
// call, or Engine::Step).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/routines/Coroutine.h"

namespace platform {

enum class RoutineWaitKind : std::uint8_t { NextFrame, Seconds, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Frames come from a per-thread pool of recycled blocks, so that starting routines in
    // steady state does not reach the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    RoutineWaitKind waitKind = RoutineWaitKind::NextFrame;  // set at every suspension
    float waitSeconds = 0.0f;
    std::exception_ptr error;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to whoever runs it (the engine).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().waitKind = RoutineWaitKind::NextFrame;
    routine.promise().waitSeconds = 0.0f;
  }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().waitKind = RoutineWaitKind::Seconds;
    routine.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
  float seconds;
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().waitKind = RoutineWaitKind::EndOfFrame;
    routine.promise().waitSeconds = 0.0f;
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
