#pragma once
// The battle's controller: the input flags the player's tank reads, the battle's flow flags,
// the score with its kill counters, the layout of the on-screen controls and the handlers of
// the battle screen's controls. Every other component reaches the live one through control.
#include <cstdint>
#include <string>

#include "battle/BattleScreenLayout.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

class GameControl : public eng::Behaviour<GameControl> {
 public:
  static GameControl* control;

  // Set with the scene, except where marked as kept by the code.
  eng::ComponentRef<eng::VirtualJoystick> singleJoystick;
  bool isStopControl = false;  // code
  eng::ComponentRef<eng::Text> levelText;
  eng::ObjectRef ControlPad;
  eng::ObjectRef Joystick;  // carries singleJoystick
  eng::ObjectRef GameOverText;
  eng::ComponentRef<eng::Toggle> JoystickToggle;
  eng::ComponentRef<eng::Toggle> ControlPadToggle;
  int32_t tank1 = 0;  // code: kills per enemy kind in this stage
  int32_t tank2 = 0;
  int32_t tank3 = 0;
  int32_t tank4 = 0;
  eng::TemplateRef score100;
  eng::TemplateRef score200;
  eng::TemplateRef score300;
  eng::TemplateRef score400;
  eng::TemplateRef score500;
  int32_t score = 0;               // code
  bool isGameOver = false;         // code
  bool isStopMovingSound = false;  // code
  bool isUpButtonPress = false;    // code: the input flags
  bool isDownButtonPress = false;
  bool isLeftButtonPress = false;
  bool isRightButtonPress = false;
  bool isShootButtonPress = false;
  eng::ObjectRef GameOverScreen;
  eng::ComponentRef<eng::SoundSource> GameOverSound;
  // The battle screen's layout: it places and sizes the controls with everything else.
  eng::ComponentRef<BattleScreenLayout> screenLayout;
  // code: the last enemy of the stage is gone; until the next stage starts nothing can
  // take the stage away again.
  bool isStageWon = false;

  // The designed size of the on-screen controls is JoystickSize 10.
  static constexpr float kDesignedSize = 10;
  // Lower-left corner of each control from its anchor, in layout units.
  static constexpr float kControlMargin = 30;

  static void declareMessages(eng::Messages<GameControl>& m);

  void awake() override;
  void start() override;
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
  void ShootDown() {
    isShootButtonPress = true;
    shootPressed_ = true;
    shotWhilePaused_ = shotWhilePaused_ || paused_;
  }
  void ShootUp() { isShootButtonPress = false; }
  // For the player's gun: the fire button is held, or went down since the gun last looked,
  // so that a press and release between two of its looks still fires once.
  bool shootWanted() const { return isShootButtonPress || shootPressed_; }
  // The player's gun has looked: its shot takes the press; a press it could not use is
  // kept only while the button stays down.
  void shootLooked(bool fired) {
    shootPressed_ = false;
    if (fired) isShootButtonPress = false;
  }

  // Shows the chosen control, hides the other, and sets both control-type toggles to match.
  void setControlActive();
  // Scales the joystick, the control pad and the fire button by the chosen size, from their
  // lower-left corners, by the screen's layout, which keeps them clear of the field.
  void setControlSize();
  void setToggleOnOff();
  // The four direction flags from the joystick's reading: the stronger axis, or none.
  // Left at rest after being let go, it leaves the flags to the keyboard.
  void getJoystickInput();

  // A destroyed enemy tank: its kind's counter, its points, and its pop-up where it stood.
  // The first kind its name contains decides; a name with none counts nothing.
  static void countDestroyedTank(eng::Object& tank);

  void pauseGame();
  // Gives the controls back, unless the stage is won or the game over. A fire press made
  // while paused was the pause screen's and fires nothing; one held from before the pause
  // stays pending.
  void resumeGame();
  void soundOnOff();

  // The last enemy of the stage is gone: the controls stop, and the stage's completion
  // and a new high score are saved at once, so that no exit during the tally loses them.
  void winStage();

  // The battle's exits. Restarts and returns to the menu are counted in the settings record;
  // the game-over screen's buttons are not.
  void reload();
  void backToMenu();
  void reloadGameOver();
  void backToMenuGameOver();
  void gameOver();
  // Shows the game-over screen, then its tune.
  eng::Routine runGameOver();
  static constexpr float kGameOverSoundDelay = 0.2f;

 private:
  void letGo();
  void countExit();
  void leave();
  // Where the menu exits lead: the menu, or back to where a tried stage came from.
  static std::string exitScene();

  bool joystickSteered_ = false;  // held or off the centre at the last reading
  bool shootPressed_ = false;     // the fire button went down since the player's gun looked
  bool paused_ = false;
  bool shotWhilePaused_ = false;  // the fire button went down during this pause
};
