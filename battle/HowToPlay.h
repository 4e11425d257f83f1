#pragma once
// How to play, over the lower part of the field in the first battle of each run of the game:
// the goal, and the keys on a desktop or the touch controls on a phone or tablet (each
// player's with two). It goes after a few seconds, or at once with the first input.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

class HowToPlay : public eng::Behaviour<HowToPlay> {
 public:
  static constexpr float kSeconds = 8;  // of game time, so a pause holds it

  void start() override;
  void update() override;
  // The lines for this device and battle, in the device's language.
  static std::vector<std::string> lines(const eng::Engine& engine);

 private:
  void placeOverField();
  std::optional<eng::Rect> placedFor_;  // the field it was last placed over
  float left_ = kSeconds;
};
