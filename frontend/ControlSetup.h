#pragma once
// On the toggle that chooses the joystick: carries the choice into the settings and the
// stored preferences, then has the battle controller show the chosen control.
#include "engine/core/Component.h"

class ControlSetup : public eng::Behaviour<ControlSetup> {
 public:
  static void declareMessages(eng::Messages<ControlSetup>& m);

  // On: the joystick; off: the control pad.
  void setupControl();
};
