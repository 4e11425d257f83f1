#pragma once
// The battle's controller: the input flags the players' tanks read, the battle's flow flags,
// the score with its kill counters, the layout of the on-screen controls and the handlers of
// the battle screen's controls. Every other component reaches the live one through control.
// Its own input flags and counters are the first player's; in a two-player battle it keeps
// the second player's beside them.
#include <array>
#include <cstdint>
#include <string>

#include "battle/BattleScreenLayout.h"
#include "battle/ControlFlags.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

class GameControl : public eng::Behaviour<GameControl>, public ControlFlags {
 public:
  static GameControl* control;

  // The first player's button handlers, which the messages reach: declared here so that a
  // message calls the controller itself rather than its flags' part of it.
  void UpButtonDown() { ControlFlags::UpButtonDown(); }
  void UpButtonUp() { ControlFlags::UpButtonUp(); }
  void DownButtonDown() { ControlFlags::DownButtonDown(); }
  void DownButtonUp() { ControlFlags::DownButtonUp(); }
  void LeftButtonDown() { ControlFlags::LeftButtonDown(); }
  void LeftButtonUp() { ControlFlags::LeftButtonUp(); }
  void RightButtonDown() { ControlFlags::RightButtonDown(); }
  void RightButtonUp() { ControlFlags::RightButtonUp(); }
  void ShootDown() { ControlFlags::ShootDown(); }
  void ShootUp() { ControlFlags::ShootUp(); }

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
  eng::ObjectRef GameOverScreen;
  eng::ComponentRef<eng::SoundSource> GameOverSound;
  // The battle screen's layout: it places and sizes the controls with everything else.
  eng::ComponentRef<BattleScreenLayout> screenLayout;
  // code: the last enemy of the stage is gone; until the next stage starts nothing can
  // take the stage away again.
  bool isStageWon = false;
  // code: two players play this battle, as the menu chose when it was loaded.
  bool isMultiplayer = false;
  // Set with the scene in a two-player battle: the second player's joystick and control pad,
  // shown and hidden by the same choice as the first player's.
  eng::ComponentRef<eng::VirtualJoystick> secondJoystick;
  eng::ObjectRef ControlPad2;
  eng::ObjectRef Joystick2;
  // code: the second player's kills per enemy kind in this stage, and points in this battle.
  std::array<int32_t, 4> secondTanks{};
  int32_t secondScore = 0;
  ControlFlags second;  // code: the second player's input flags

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

  static constexpr int32_t kPlayers = 2;
  // A player's flags (1 or 2); any other number gets a set that nothing reads.
  ControlFlags& flags(int32_t player);
  // Whether this player's tank takes part: the first always, the second in a two-player
  // battle. A tank of a player not in play stands still, silent, and never fires.
  bool playerInPlay(int32_t player) const { return player == 1 || (player == 2 && isMultiplayer); }
  // A player's kills of an enemy kind (1 to 4) in this stage, and points in this battle.
  int32_t& kills(int32_t player, int32_t kind);
  int32_t& scoreOf(int32_t player);
  // The better of the players' scores: what the high score is measured against.
  int32_t bestScore() const;
  // The stage start: nobody has destroyed anything in it yet.
  void clearKills();

  // Shows the chosen control, hides the other, and sets both control-type toggles to match.
  void setControlActive();
  // Scales the joystick, the control pad and the fire button by the chosen size, from their
  // lower-left corners, by the screen's layout, which keeps them clear of the field.
  void setControlSize();
  void setToggleOnOff();
  // The four direction flags from the joystick's reading: the stronger axis, or none.
  // Left at rest after being let go, it leaves the flags to the keyboard.
  void getJoystickInput() { getJoystickInput(1); }
  void getJoystickInput(int32_t player);

  // A destroyed enemy tank: its kind's counter and its points, for the player who destroyed
  // it, and its pop-up where it stood. The first kind its name contains decides; a name with
  // none counts nothing.
  static void countDestroyedTank(eng::Object& tank, int32_t player = 1);
  // The score pop-up showing these points; null for points that have none.
  const eng::TemplateRef* popUpFor(int32_t points) const;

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

  ControlFlags nobody_;  // what a player out of range holds
  int32_t nobodyCount_ = 0;
};
