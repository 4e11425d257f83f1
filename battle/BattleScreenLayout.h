#pragma once
// Lays the battle screen out by BattleLayout: the field's place for the camera, every widget
// around it, and the overlays drawn over it (the pause screen, the tally, the game-over
// screen), each fitted to the screen and kept clear of pause and the sound switch. It lays
// out at the start, whenever the output's size, the density or the controls' size changes,
// and when asked (the size slider, through GameControl).
#include <cstddef>
#include <cstdint>
#include <vector>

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
  // Screens over the whole canvas whose children all hang from its centre: their children
  // are scaled together, as one block, about that block's centre.
  eng::ObjectRef PauseScreen;
  eng::ObjectRef GameOverScreen;
  eng::ObjectRef Tally;  // a panel over the field: scaled whole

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
  // The overlays' pieces as designed, taken before the first layout changes them.
  struct Piece {
    eng::ObjectRef object;
    eng::Vec2 at;  // anchored position
    float scale;
  };
  struct Overlay {
    eng::ObjectRef screen;
    std::vector<Piece> pieces;
    eng::Rect block;  // the pieces' rectangles together, from the screen's centre
    float smallestPress = 0;  // the shortest side of what is pressed on it, as designed
  };
  void takeDesigns();
  void fit(const Overlay& o) const;
  void fitTally() const;

  BattleLayout layout_;
  BattleLayout::Screen laidFor_{0, 0, 0};
  float laidSize_ = 0;
  bool holdsField_ = false;
  bool designsTaken_ = false;
  std::vector<Overlay> overlays_;
  eng::Vec2 tallySize_;
};
