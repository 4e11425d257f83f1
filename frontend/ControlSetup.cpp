/*
 * Reads the toggle once and hands its state on to the settings record, the stored preferences and
 * the battle controller, in that order.
 */
#include "frontend/ControlSetup.h"

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "foundations/Settings.h"

void ControlSetup::declareMessages(eng::Messages<ControlSetup>& m) {
  m.on("setupControl", &ControlSetup::setupControl);
}

void ControlSetup::setupControl() {
  const eng::Toggle* toggle = object().get<eng::Toggle>();
  if (!toggle) return;
  const bool joystick = toggle->isOn;
  if (Settings::control) Settings::control->IsJoystick = joystick;
  // Kept for the next start of the game.
  engine().preferences().setInt("IsJoystick", joystick ? 1 : 0);
  // Called last, so the record already holds the new choice.
  if (GameControl::control) GameControl::control->setControlActive();
}
