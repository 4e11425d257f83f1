#pragma once
#include <cstdint>

namespace eng {

// Game time. Frames advance it by their duration times the time scale; physics steps are
// fixed at stepDuration of game time each.
struct Time {
  double time = 0;             // game time since start, seconds (scaled)
  double unscaledTime = 0;     // real time since start, seconds
  float frameDuration = 0;     // scaled duration of the current frame
  float unscaledFrameDuration = 0;
  float stepDuration = 0.02f;  // fixed physics step
  float timeScale = 1;
  int64_t frame = 0;           // frames completed before the current one, counted from 0
  int64_t steps = 0;
  bool inPhysicsStep = false;
  bool inFrame = false;        // between the start and the end of frame()
  double stepAccumulator = 0;

  // The duration that belongs to the current call: the step inside a physics step, else the frame.
  float delta() const { return inPhysicsStep ? stepDuration : frameDuration; }
};

}  // namespace eng
