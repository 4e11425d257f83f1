#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   eng::Routine Blink() { while (true) { co_await eng::seconds(0.5f); ... } }
//   startRoutine(Blink());
//
// A routine runs at once up to its first wait, inside the call that starts it. Waits count
// game time, which stands still while the time scale is 0. A routine ends, without running
// further, when its owner's object is removed or hidden; if the routine itself hides its
// object, it finishes the step it is in and ends at its next wait.
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <exception>

namespace eng {

class Component;

struct RoutineState {
  enum class Wait { None, Seconds, Frame };
  Wait wait = Wait::None;
  double wakeTime = 0;     // game time at which a Seconds wait is over
  int64_t wakeFrame = 0;   // a wait is never over before this frame
  bool running = false;
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState state;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { state.done = true; return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); handle_ = o.handle_; o.handle_ = {}; }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { Handle h = handle_; handle_ = {}; return h; }

 private:
  void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

namespace detail {
double currentGameTime();
// The first frame in which a wait that begins now may end: the next one to run.
int64_t nextFrame();
}  // namespace detail

// co_await eng::seconds(t): wait t seconds of game time; always at least until the next frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& s = h.promise().state;
    s.wait = RoutineState::Wait::Seconds;
    s.wakeTime = detail::currentGameTime() + seconds;
    s.wakeFrame = detail::nextFrame();
  }
  void await_resume() const noexcept {}
};

// co_await eng::nextFrame(): wait one frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& s = h.promise().state;
    s.wait = RoutineState::Wait::Frame;
    s.wakeFrame = detail::nextFrame();
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) { return WaitSeconds{s}; }
inline WaitFrame nextFrame() { return WaitFrame{}; }

}  // namespace eng
