#pragma once
// Lays the battle screen out by BattleLayout: the field's place for the camera and every
// widget around it. The overlays drawn over it (the pause screen, the tally, the game-over
// screen) place themselves by their scene files' layout rule, clear of pause and the sound
// switch; the tally's room is the Field object, kept here on the field's square. It lays
// out at the start, whenever the output's size, the density or the controls' size changes,
// and when asked (the size slider, through GameControl).
#include <cstddef>
#include <cstdint>

#include "battle/BattleLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

class BattleScreenLayout : public eng::Behaviour<BattleScreenLayout> {
 public:
  // Set with the scene.
  eng::ObjectRef ControlPad;
  eng::ObjectRef Joystick;
  eng::ComponentRef<eng::VirtualJoystick> singleJoystick;  // on Joystick: re-measured after each move
  eng::ObjectRef Fire;
  eng::ObjectRef SoundSwitch;
  eng::ObjectRef Pause;
  eng::ObjectRef EnemyIcons;  // the icons are its children, in the spawner's order
  eng::ComponentRef<eng::Text> stageLabel;
  eng::ComponentRef<eng::Text> levelText;
  eng::ObjectRef LivesIcon;
  eng::ComponentRef<eng::Text> livesText;
  eng::ComponentRef<eng::Text> scoreText;
  // With two players: the second player's controls, lives and score.
  int32_t players = 1;
  eng::ObjectRef ControlPad2;
  eng::ObjectRef Joystick2;
  eng::ComponentRef<eng::VirtualJoystick> singleJoystick2;
  eng::ObjectRef Fire2;
  eng::ObjectRef LivesIcon2;
  eng::ComponentRef<eng::Text> livesText2;
  eng::ComponentRef<eng::Text> scoreText2;
  eng::ObjectRef Field;  // an empty widget on the field's square: the room of what lies over it

  // A seat's widgets, by the seat's index (0 for the first player); a seat past the first
  // makes the battle one of that many players.
  struct SeatWidgets {
    eng::Object* controlPad = nullptr;
    eng::Object* joystick = nullptr;
    eng::VirtualJoystick* stick = nullptr;
    eng::Object* fire = nullptr;
    eng::Object* livesIcon = nullptr;
    eng::Text* livesText = nullptr;
    eng::Text* scoreText = nullptr;
  };
  void takeSeat(size_t seat, const SeatWidgets& w);

  void start() override;
  void update() override;
  void onDestroy() override;

  // Lays out now, for the present screen and controls' size.
  void layOut();
  const BattleLayout& layout() const { return layout_; }

  // Adds "field": [x, y, width, height], the field's square as drawn, in layout units like
  // the widgets' "rect".
  void dump(nlohmann::json& out) const override;

 private:
  bool toldSmallButtons_ = false;  // the log has said once that buttons came down to 7 mm
  BattleLayout::Screen screen() const;
  float controlSize() const;
  void releaseField();
  BattleLayout layout_;
  BattleLayout::Screen laidFor_{0, 0, 0};
  float laidSize_ = 0;
  bool holdsField_ = false;
};
