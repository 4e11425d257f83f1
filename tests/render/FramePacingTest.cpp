// A window's frames at the display's pace: a stand-in window whose present waits for the next
// refresh of a simulated 60 Hz display, a simulated clock whose sleeps overshoot as a real
// machine's do, and 20 seconds of frames through the renderer as the game loop draws them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceTarget.h"

namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int kHertz = 60;

// Time that passes only when the loop works, sleeps or waits; a sleep ends up to 150 µs late.
class SimulatedClock : public eng::FrameClock {
 public:
  int64_t now() override { return now_; }
  void sleepUntil(int64_t t) override {
    if (t > now_) now_ = t;
    now_ += 20'000 + jitter(130'000);
  }
  void advance(int64_t ns) { now_ += ns; }
  // A pseudo-random whole number from 0 to n - 1, the same in every run.
  int64_t jitter(int64_t n) {
    seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int64_t>((seed_ >> 33) % static_cast<uint64_t>(n));
  }

 private:
  int64_t now_ = 0;
  uint64_t seed_ = 7;
};

// Draws into memory but behaves as a window: its present waits for the display's next
// refresh when vertical sync is on, and notes which refresh showed the frame.
class StandInWindow : public eng::RenderTarget {
 public:
  StandInWindow(SimulatedClock& clock, bool vsync) : clock_(clock), vsync_(vsync), pixels_(eng::SurfaceTarget::create(64, 36)) {}
  SDL_Renderer* renderer() const override { return pixels_->renderer(); }
  SDL_Point outputSize() const override { return pixels_->outputSize(); }
  void present() override {
    if (vsync_) {
      const int64_t refresh = (clock_.now() * kHertz) / kSecond + 1;
      clock_.advance(refresh * kSecond / kHertz - clock_.now());
      shown_.insert(refresh);
    }
    ++presents_;
  }
  SDL_Surface* readPixels() const override { return pixels_->readPixels(); }
  bool keepsFrameAfterPresent() const override { return false; }
  bool headless() const override { return false; }
  int refreshRate() const override { return kHertz; }
  bool vsyncActive() const override { return vsync_; }

  // Refreshes between the first frame shown and the last that showed no new frame.
  int64_t missed() const { return shown_.empty() ? 0 : *shown_.rbegin() - *shown_.begin() + 1 - static_cast<int64_t>(shown_.size()); }
  int presents() const { return presents_; }

 private:
  SimulatedClock& clock_;
  bool vsync_;
  std::unique_ptr<eng::SurfaceTarget> pixels_;
  std::set<int64_t> shown_;
  int presents_ = 0;
};

TEST(FramePacing, TwentySecondsAt60HzMissNoRefreshWhetherThePresentWaitsOrNot) {
  for (const bool vsync : {true, false}) {
    auto clock = std::make_shared<SimulatedClock>();
    eng::Engine engine(eng::Services::forTests());
    auto window = std::make_unique<StandInWindow>(*clock, vsync);
    StandInWindow& shown = *window;
    eng::Renderer renderer(engine, std::move(window), eng::DisplaySettings{}, clock);
    // Each frame's own work: 2 to 6 ms of the game, then the drawing and the present.
    while (clock->now() < 20 * kSecond) {
      clock->advance(2'000'000 + clock->jitter(4'000'000));
      renderer.draw();
    }
    if (vsync) {
      EXPECT_EQ(shown.missed(), 0) << "refreshes without a new frame in 20 s";
      EXPECT_GE(shown.presents(), 20 * kHertz - 1);
    } else {
      // The clock keeps the pace: 60 frames a second, whatever each sleep overshoots.
      EXPECT_GE(shown.presents(), 20 * kHertz - 1);
      EXPECT_LE(shown.presents(), 20 * kHertz + 1);
    }
  }
}

}  // namespace
