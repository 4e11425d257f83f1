#pragma once
// On an object that belongs to the joystick: hides it while the control pad is chosen.
// A hidden object gets no frames, so this only ever hides; showing it again is up to
// whoever shows the joystick.
#include "engine/core/Component.h"

class JoystickOnOff : public eng::Behaviour<JoystickOnOff> {
 public:
  void update() override;
};
