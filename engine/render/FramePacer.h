#pragma once
// Keeps a window's frames at the display's pace. Where presenting waits for the display's
// refresh, that wait is the pace and nothing sleeps on top of it: a sleep measured from a
// frame's start overshoots a little each time, the start drifts against the refresh, and
// now and then a refresh is missed. Where presenting does not wait, the pacer sleeps to a
// fixed schedule of frames, so that a sleep's overshoot is made good in the next frame.
#include <cstdint>
#include <memory>

namespace eng {

// The time the pacer reads and sleeps by, in nanoseconds; a test stands in a clock of its own.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual int64_t now() = 0;
  // Returns at t or a little later.
  virtual void sleepUntil(int64_t t) = 0;
  // The machine's steady clock.
  static std::shared_ptr<FrameClock> steady();
};

class FramePacer {
 public:
  explicit FramePacer(std::shared_ptr<FrameClock> clock) : clock_(std::move(clock)) {}
  // After each present. presentWaited: the present waited for the display's refresh. fps:
  // frames per second wanted where it did not (0 or less: as fast as the machine runs).
  void afterPresent(bool presentWaited, int fps);
  FrameClock& clock() { return *clock_; }

 private:
  std::shared_ptr<FrameClock> clock_;
  int64_t due_ = 0;  // when the next frame is due on the schedule; 0 before the first
};

}  // namespace eng
