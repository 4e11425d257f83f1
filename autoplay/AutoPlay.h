#pragma once
// Lets the demo player drive every battle from now on: kept across scenes, it gives each
// battle scene's controller an AutoPlayer. On the game-over screen it presses retry after a
// pause, so a long unattended run keeps playing; the attract battle turns that off and goes
// back to the menu instead.
#include "engine/core/Component.h"

namespace eng {
class Engine;
}

class AutoPlay : public eng::Behaviour<AutoPlay> {
 public:
  bool retry = true;
  static constexpr float kRetryDelay = 3;  // seconds of the game-over screen before retry

  // The one of this engine, made on first use on an object of its own kept across scenes.
  static AutoPlay& enable(eng::Engine& engine);

  void update() override;

 private:
  double gameOverSince_ = -1;
};
