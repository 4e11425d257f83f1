#pragma once
// The on-screen buttons of one player other than the first: the same handlers as the battle
// controller's own (which are the first player's), setting that player's flags.
#include <cstdint>

#include "engine/core/Component.h"

class PlayerControls : public eng::Behaviour<PlayerControls> {
 public:
  int32_t player = 2;  // set with the scene

  static void declareMessages(eng::Messages<PlayerControls>& m);

  void UpButtonDown();
  void UpButtonUp();
  void DownButtonDown();
  void DownButtonUp();
  void LeftButtonDown();
  void LeftButtonUp();
  void RightButtonDown();
  void RightButtonUp();
  void ShootDown();
  void ShootUp();
};
