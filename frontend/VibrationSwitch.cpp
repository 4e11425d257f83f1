/*
 * Copies the toggle's state to two places: the running Settings record, if there is one, and the
 * stored preferences, as 1 or 0. Without a Toggle on the same object neither changes.
 */
#include "frontend/VibrationSwitch.h"

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "foundations/Settings.h"

void VibrationSwitch::declareMessages(eng::Messages<VibrationSwitch>& m) {
  m.on("setVibration", &VibrationSwitch::setVibration);
}

void VibrationSwitch::setVibration() {
  const eng::Toggle* toggle = object().get<eng::Toggle>();
  if (!toggle) return;
  if (Settings::control) Settings::control->IsVibrationOn = toggle->isOn;
  // Kept for the next start of the game.
  engine().preferences().setInt(Settings::kVibrationKey, toggle->isOn ? 1 : 0);
}
