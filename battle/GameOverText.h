#pragma once
// The game-over caption: each time it is shown it rises from the bottom of the screen.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GameOverText : public eng::Behaviour<GameOverText> {
 public:
  static constexpr int32_t kStartHeight = -600;
  static constexpr int32_t kStep = 10;
  static constexpr float kStepDelay = 0.02f;

  void awake() override;
  void onEnable() override;
  eng::Routine goUp();
};
