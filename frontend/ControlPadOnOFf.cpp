/*
 * Sets its object active each frame by the opposite of the joystick choice.
 */
#include "frontend/ControlPadOnOFf.h"

#include "engine/core/Object.h"
#include "foundations/Settings.h"

void ControlPadOnOFf::update() {
  if (Settings::control) object().setActive(!Settings::control->IsJoystick);
}
