#include "scenes/BattlePause.h"

#include "battle/GameControl.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/Toggle.h"
#include "foundations/Settings.h"
#include "scenes/MenuTypes.h"

// The screen is the scene file's; here only what depends on the settings and the battle
// controller's handles to its choices.
PauseScreen addPauseScreen(eng::Engine& e, eng::Object& canvas, GameControl& gc) {
  scenes::registerMenuTypes();
  eng::SceneFile::load(e, "PauseScreen", &canvas);
  eng::Object* screen = canvas.findChild("Resume");
  if (!screen) screen = &e.create("Resume", &canvas);  // the file's fault is in the log
  auto* joystick = screen->find("Options/ControlType/Joystick");
  auto* pad = screen->find("Options/ControlType/ControlPad");
  eng::Toggle* joystickToggle = joystick ? joystick->get<eng::Toggle>() : nullptr;
  eng::Toggle* padToggle = pad ? pad->get<eng::Toggle>() : nullptr;
  // As chosen from the start, so that GameControl's first layout changes nothing and clicks
  // nothing. Only the joystick's option reports: the pad's going on turns it off.
  const bool chosen = Settings::control && Settings::control->IsJoystick;
  if (joystickToggle) joystickToggle->setIsOnWithoutNotify(chosen);
  if (padToggle) padToggle->setIsOnWithoutNotify(!chosen);
  gc.JoystickToggle = joystickToggle;
  gc.ControlPadToggle = padToggle;
  if (eng::Object* vibration = screen->find("Options/Vibration"))
    if (auto* toggle = vibration->get<eng::Toggle>())
      toggle->setIsOnWithoutNotify(!Settings::control || Settings::control->IsVibrationOn);
  eng::Object* resume = screen->findChild("Button");
  if (!resume) resume = &e.create("Button", screen);
  auto* button = resume->get<eng::ButtonWidget>();
  if (!button) button = &resume->add<eng::ButtonWidget>();
  return {*screen, *button};
}
