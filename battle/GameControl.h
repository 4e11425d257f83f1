#pragma once
// The battle's controller: the input flags the player's tank reads, the battle's flow flags,
// the score with its kill counters, and the handlers of the battle screen's controls.
// Every other component reaches the live one through control.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class GameControl : public eng::Behaviour<GameControl> {
 public:
  static GameControl* control;

  // Set with the scene.
  eng::ObjectRef singleJoystick;  // the object carrying the virtual joystick
  bool isStopControl = false;
  eng::ObjectRef levelText;
  eng::ObjectRef ControlPad;
  eng::ObjectRef Joystick;
  eng::ObjectRef GameOverText;
  eng::ObjectRef JoystickToggle;
  eng::ObjectRef ControlPadToggle;
  int32_t tank1 = 0;
  int32_t tank2 = 0;
  int32_t tank3 = 0;
  int32_t tank4 = 0;
  eng::TemplateRef score100;
  eng::TemplateRef score200;
  eng::TemplateRef score300;
  eng::TemplateRef score400;
  eng::TemplateRef score500;
  int32_t score = 0;
  bool isGameOver = false;
  bool isStopMovingSound = false;
  bool isUpButtonPress = false;
  bool isDownButtonPress = false;
  bool isLeftButtonPress = false;
  bool isRightButtonPress = false;
  bool isShootButtonPress = false;
  eng::ObjectRef GameOverScreen;
  eng::ObjectRef GameOverSound;

  static void declareMessages(eng::Messages<GameControl>& m);

  void awake() override;
  void update() override;
  void onDestroy() override;
  ~GameControl() override;

  void UpButtonDown() { isUpButtonPress = true; }
  void UpButtonUp() { isUpButtonPress = false; }
  void DownButtonDown() { isDownButtonPress = true; }
  void DownButtonUp() { isDownButtonPress = false; }
  void LeftButtonDown() { isLeftButtonPress = true; }
  void LeftButtonUp() { isLeftButtonPress = false; }
  void RightButtonDown() { isRightButtonPress = true; }
  void RightButtonUp() { isRightButtonPress = false; }
  void ShootDown() { isShootButtonPress = true; }
  void ShootUp() { isShootButtonPress = false; }

  // Sets the four direction flags from a joystick reading: one of them, or none.
  void setDirectionFromReading(eng::Vec2 reading);

  void pauseGame();
  void resumeGame();
  void soundOnOff();

 private:
  void letGo();
};
