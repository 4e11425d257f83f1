#pragma once
// On the joystick size slider: starts at the chosen size, and each move resizes the
// on-screen controls and keeps the size for the next start of the game.
#include "engine/core/Component.h"

class changeSize : public eng::Behaviour<changeSize> {
 public:
  static void declareMessages(eng::Messages<changeSize>& m);

  void start() override;
  void changeJoystickSize();
};
