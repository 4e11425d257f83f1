#pragma once
// Lets the demo player drive every battle from now on: kept across scenes, it gives each
// battle scene's controller an AutoPlayer for each tank it drives. On the game-over screen it presses retry after a
// pause, so a long unattended run keeps playing; the attract battle turns that off and goes
// back to the menu instead.
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
class Engine;
}

class AutoPlay : public eng::Behaviour<AutoPlay> {
 public:
  bool retry = true;
  // Which players' tanks it drives: 0 every tank in the battle, or one seat's alone (from 1;
  // a seat in play).
  int32_t players = 0;
  static constexpr float kRetryDelay = 3;  // seconds of the game-over screen before retry

  // The one of this engine, made on first use on an object of its own kept across scenes.
  static AutoPlay& enable(eng::Engine& engine);

  void update() override;

 private:
  double gameOverSince_ = -1;
};
