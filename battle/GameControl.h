#pragma once
// The battle's controller: the input flags the players' tanks read, the battle's flow flags,
// the score with its kill counters, the layout of the on-screen controls and the handlers of
// the battle screen's controls. Every other component reaches the live one through control.
// It keeps a seat for each player; its own input flags are the first seat's, and the first
// player's names (tank1 to tank4, score, the controls) are views of the first seat.
#include <array>
#include <cstdint>
#include <string>

#include "ads/AdMoment.h"
#include "battle/BattleScreenLayout.h"
#include "battle/ControlFlags.h"
#include "battle/PlayerSeat.h"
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

  GameControl() { bindSeats(); }
  // No template holds a controller, so none is copied in play; a copy takes the seats.
  GameControl(const GameControl& other);
  GameControl& operator=(const GameControl&) = delete;

  static constexpr int32_t kPlayers = static_cast<int32_t>(kSeatTanks.size());
  // Every player's seat, the first player's first. Those past the players in play stay empty.
  std::array<PlayerSeat, kPlayers> seats;

  // Set with the scene, except where marked as kept by the code.
  eng::ComponentRef<eng::VirtualJoystick>& singleJoystick = seats[0].stick;
  bool isStopControl = false;  // code
  eng::ComponentRef<eng::Text> levelText;
  eng::ObjectRef& ControlPad = seats[0].controlPad;
  eng::ObjectRef& Joystick = seats[0].joystick;  // carries singleJoystick
  eng::ObjectRef GameOverText;
  eng::ComponentRef<eng::Toggle> JoystickToggle;
  eng::ComponentRef<eng::Toggle> ControlPadToggle;
  int32_t& tank1 = seats[0].kills[0];  // code: kills per enemy kind in this stage
  int32_t& tank2 = seats[0].kills[1];
  int32_t& tank3 = seats[0].kills[2];
  int32_t& tank4 = seats[0].kills[3];
  eng::TemplateRef score100;
  eng::TemplateRef score200;
  eng::TemplateRef score300;
  eng::TemplateRef score400;
  eng::TemplateRef score500;
  int32_t& score = seats[0].score;  // code
  bool isGameOver = false;         // code
  bool isStopMovingSound = false;  // code
  eng::ObjectRef GameOverScreen;
  eng::ComponentRef<eng::SoundSource> GameOverSound;
  // The battle screen's layout: it places and sizes the controls with everything else.
  eng::ComponentRef<BattleScreenLayout> screenLayout;
  // code: the last enemy of the stage is gone; until the next stage starts nothing can
  // take the stage away again.
  bool isStageWon = false;
  // code: how many seats play this battle, as the menu chose when it was loaded.
  int32_t players = 1;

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

  // A player's seat (from 1); null for a number past the seats.
  PlayerSeat* seat(int32_t player);
  const PlayerSeat* seat(int32_t player) const;
  // A player's flags (from 1); any other number gets a set that nothing reads.
  ControlFlags& flags(int32_t player);
  // Whether this player's tank takes part: the seats up to the battle's number of players.
  // A tank of a player not in play stands still, silent, and never fires.
  bool playerInPlay(int32_t player) const { return player >= 1 && player <= playersInPlay(); }
  int32_t playersInPlay() const { return players; }
  // The menu's number of players, within the seats there are.
  static int32_t playersChosen();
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
  void countExit(AdMoment at);
  void leave();
  // Where the menu exits lead: the menu, or back to where a tried stage came from.
  static std::string exitScene();

  void bindSeats();

  std::array<ControlFlags, kPlayers - 1> partnerFlags_;  // the flags of the seats past the first
  ControlFlags nobody_;  // what a player out of range holds
  int32_t nobodyCount_ = 0;
};
