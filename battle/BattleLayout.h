#pragma once
// Where everything of the battle screen goes, for one screen and one size of the on-screen
// controls. The field is drawn whole, in whole picture pixels, as large as the controls leave
// room for; the driving control (pad or joystick) sits in the lower-left corner and the fire
// button in the lower-right; pause, the sound switch, the waiting enemies, the stage, the
// lives and the score stand in a column beside the field (in rows under it on a portrait screen). Nothing
// covers the field or another widget, and no button is narrower than a fingertip at the
// screen's density.
//
// With two players on one device (a tablet lying flat between them) the second player's
// driving control and fire button stand at the opposite corners, the driving control in the
// upper-right and the fire button in the upper-left, so that from the far side of the table
// they lie as the first player's do from the near side; both players' lives go in the column.
// On a phone, where the corners' controls leave a band too short for the whole column, it
// folds: the enemies and the stage on one side, pause, the sound switch and both lives on
// the other; where even that leaves the field under its smallest, the controls reach over
// the field's edges, translucent (see controlsOverField), and the field keeps its size.
//
// Rectangles are in canvas layout units (1080 high, y up, see eng::Canvas); the field also in
// output pixels, as the camera draws it.
#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/platform/SystemInfo.h"
#include "engine/render/Rect.h"

class BattleLayout {
 public:
  struct Screen {
    int width = 1920;  // output pixels
    int height = 1080;
    float dpi = 96;
    float fingertipMm = kFingertipMillimetres;  // the narrowest a button may be
    // Pixels at each edge that a notch, rounded corners or a system bar cover: everything is
    // laid out in the rest.
    float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  };

  // Designed sizes at the controls' size 10, in layout units.
  static constexpr float kControl = 200;  // the pad's cross of three buttons, and the joystick
  static constexpr float kPadButton = kControl / 3;
  static constexpr float kFireButton = 144;
  static constexpr float kScreenButton = 96;  // pause and the sound switch
  static constexpr float kMargin = 30;        // from the screen's edges
  static constexpr float kGap = 16;           // between widgets, and from the field
  // The size slider's range, in tenths of the designed size.
  static constexpr float kSmallestSize = 7;
  static constexpr float kLargestSize = 14;
  // The narrowest a button may be: a fingertip; on a screen whose short side is under
  // kSmallScreenInches, where that leaves no room, a smaller one.
  static constexpr float kFingertipMillimetres = 9;
  static constexpr float kSmallFingertipMillimetres = 7;
  static constexpr float kSmallScreenInches = 2.5f;
  static constexpr int kEnemyIcons = 20;
  static constexpr float kIconSize = 28;
  static constexpr float kIconStep = 34;

  // The layout for this screen with the controls at controlSize (tenths of the designed
  // size, as the size slider sets it). The field is drawn at the largest scale that leaves
  // the controls that size, down to 70 % of its largest scale; where even that leaves too
  // little room, the field keeps that scale and the controls become as large as fits. They
  // never shrink below a fingertip unless even the smallest field leaves no room for that.
  static BattleLayout compute(const Screen& screen, float controlSize, int players = 1);
  // Whether the layout keeps its field at 70 % of its largest scale or more, its buttons at
  // least a fingertip wide and nothing over anything else.
  bool roomy(const Screen& screen) const;

  // The narrowest button, in layout units, for this screen.
  static float fingertip(const Screen& screen);

  bool portrait = false;
  float fingertipMm = kFingertipMillimetres;  // the narrowest button allowed, as laid out
  eng::Rect safe{0, 0, 1920, 1080};  // the screen without its safe area's insets
  float canvasWidth = 1920;
  float pixelsPerUnit = 1;  // output pixels per layout unit
  int fieldScale = 1;       // output pixels per picture pixel
  SDL_Rect fieldPixels{};   // the field's square in output pixels (y down)
  eng::Rect field;
  float controlScale = 1;  // on the designed sizes of the pad, the joystick and the fire button
  eng::Rect control;       // the pad or the joystick: both sit here
  eng::Rect fire;
  float screenButtonScale = 1;  // pause and the sound switch, on their designed size
  eng::Rect soundSwitch;
  eng::Rect pause;
  std::array<eng::Rect, kEnemyIcons> enemyIcons{};  // in the order the spawner takes them away
  eng::Rect stageLabel;
  eng::Rect stageNumber;
  eng::Rect livesIcon;
  eng::Rect livesCount;
  // The player's points so far; left out (showsScore false) where the room it takes would
  // make the field or the controls smaller.
  bool showsScore = true;
  eng::Rect score;
  // With two players: the second player's controls (at the first's scale) and lives.
  bool twoPlayers = false;
  // Where two players' controls leave the field too little room beside it, the driving
  // controls and fire buttons lie over the field's edges, drawn translucent.
  bool controlsOverField = false;
  eng::Rect control2;
  eng::Rect fire2;
  eng::Rect livesIcon2;
  eng::Rect livesCount2;
  eng::Rect score2;

  // Every widget's rectangle.
  std::vector<eng::Rect> widgets() const;

  // Every widget and the field inside the screen, none over the field or over another.
  bool fits() const;

 private:
  // compute with or without the score, inside the safe area.
  static BattleLayout computeSafe(const Screen& screen, float controlSize, int players, bool score);
  // compute for the whole screen, without insets.
  static BattleLayout computeWhole(const Screen& screen, float controlSize, int players, bool score);
  // compute's search, for the screen's fingertip.
  static BattleLayout computeFor(const Screen& screen, float controlSize, int players, bool score);
  static BattleLayout place(const Screen& screen, int fieldScale, float controlScale, bool twoPlayers,
                            bool overField, bool score);
};
