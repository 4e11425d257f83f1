/*
 * Sets its object active each frame by the joystick choice itself.
 */
#include "frontend/JoystickOnOff.h"

#include "engine/core/Object.h"
#include "foundations/Settings.h"

void JoystickOnOff::update() {
  if (Settings::control) object().setActive(Settings::control->IsJoystick);
}
