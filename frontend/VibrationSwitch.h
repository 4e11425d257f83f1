#pragma once
// On the pause screen's vibration toggle: carries the choice into the settings and the
// stored preferences.
#include "engine/core/Component.h"

class VibrationSwitch : public eng::Behaviour<VibrationSwitch> {
 public:
  static void declareMessages(eng::Messages<VibrationSwitch>& m);

  void setVibration();
};
