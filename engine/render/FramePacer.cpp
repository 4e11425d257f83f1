#include "engine/render/FramePacer.h"

#include <chrono>
#include <thread>

namespace eng {

namespace {

class SteadyClock : public FrameClock {
 public:
  int64_t now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void sleepUntil(int64_t t) override {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t)));
  }
};

}  // namespace

std::shared_ptr<FrameClock> FrameClock::steady() { return std::make_shared<SteadyClock>(); }

void FramePacer::afterPresent(bool presentWaited, int fps) {
  if (presentWaited || fps <= 0) {
    due_ = 0;
    return;
  }
  const int64_t period = 1'000'000'000 / fps;
  const int64_t now = clock_->now();
  // A frame that came late (a stall, a slow frame) starts the schedule again from now
  // rather than hurrying to catch up.
  if (due_ == 0 || now >= due_ + period) due_ = now + period;
  if (now < due_) clock_->sleepUntil(due_);
  due_ += period;
}

}  // namespace eng
