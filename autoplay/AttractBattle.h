#pragma once
// The attract battle: the demo player plays a stage behind the title, made translucent, with
// the sound off. Any input, the game over or its time running out brings the menu back, with
// the settings record as it was: the battle saves nothing (no progress, no high score) and
// changes no setting, the sound switch included.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "foundations/Settings.h"

namespace eng {
class Engine;
}

class AttractBattle : public eng::Behaviour<AttractBattle> {
 public:
  // Longest battle, and how long the game-over screen stays, before the menu comes back.
  static constexpr float kLongest = 120;
  static constexpr float kAfterGameOver = 2;

  // Starts it on that stage (from the menu); none while one is playing or without a record.
  static void begin(eng::Engine& engine, int stage);
  // The one playing, or null.
  static AttractBattle* playing(eng::Engine& engine);

  void update() override;
  void onDestroy() override;
  // Back to the menu, the record as it was before.
  void end();

 private:
  void restore();
  static void addTitle(eng::Engine& engine, eng::Object& parent);

  Settings::Snapshot kept_;
  bool restored_ = false;
  bool inBattle_ = false;
  float elapsed_ = 0;
  float gameOver_ = 0;
};
