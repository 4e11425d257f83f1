#pragma once
// On an object that belongs to the control pad: hides it while the joystick is chosen.
// A hidden object gets no frames, so this only ever hides; showing it again is up to
// whoever shows the control pad.
#include "engine/core/Component.h"

class ControlPadOnOFf : public eng::Behaviour<ControlPadOnOFf> {
 public:
  void update() override;
};
