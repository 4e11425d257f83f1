/*
 * Links the slider to the joystick size both ways: start copies the recorded size into the slider,
 * and changeJoystickSize carries the slider's value to the record, the preferences and the battle
 * controller.
 */
#include "frontend/changeSize.h"

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "foundations/Settings.h"

void changeSize::declareMessages(eng::Messages<changeSize>& m) {
  m.on("changeJoystickSize", &changeSize::changeJoystickSize);
}

void changeSize::start() {
  if (!Settings::control) return;
  if (eng::Slider* slider = object().get<eng::Slider>()) slider->setValue(Settings::control->JoystickSize);
}

void changeSize::changeJoystickSize() {
  const eng::Slider* slider = object().get<eng::Slider>();
  if (!slider) return;
  if (Settings::control) Settings::control->JoystickSize = slider->value;
  // The record keeps the fraction; the stored preference holds whole tenths, fraction dropped.
  engine().preferences().setInt("JoystickSize", static_cast<int>(slider->value));
  // After the record is updated, so the controls are resized with the new size in place.
  if (GameControl::control) GameControl::control->setControlSize();
}
