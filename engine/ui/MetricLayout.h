#pragma once
// The screens' layout rule: a widget placed by its design units, each at least unitMm
// millimetres of the real screen (from its pixels and density), and kept clear of the safe
// area's insets (a notch, rounded corners) and of the banner's strip. It drives the
// RectLayout on its object, every frame (a phone may turn, a window be resized):
//   anchor, pivot   as RectLayout's, on the room: the safe part of the parent's rectangle,
//                   above the sibling named by roomAbove and below the one named by roomBelow
//                   (or another object by its path from the parent: "../Back"), if shown;
//                   or beside roomLeft and roomRight instead of under roomBelow where that
//                   leaves it larger
//   at              the pivot's offset from the anchor point, in design units
//   size            the widget's size in design units (unset: its RectLayout's, or its grid's)
//   unitMm          millimetres per design unit at the least; on a screen where the design
//                   drawn one canvas unit per unit (the 1080-high canvas, see Canvas) comes
//                   out larger, that larger size is used, so a desktop window keeps its look
//   minMm           its shorter side never comes out smaller (a fingertip for what is pressed);
//                   0: no floor
// A widget that would reach past its room shrinks to fit, down to its floor, and is then
// moved inside. On a portrait screen the portrait values stand in for the others where they
// are given (a column of buttons instead of a row, say). Where the screen is too small for a
// 9 mm floor (its short side under 2.5 inches), floors come down to 7/9 of themselves (7 mm
// for a button) where needed, and the log says so once.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"

namespace eng {

template <class T>
class Fields;
struct SafeArea;

class MetricLayout : public Behaviour<MetricLayout> {
 public:
  static constexpr float kUnset = __builtin_nanf("");

  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 at{0, 0};
  Vec2 size{kUnset, kUnset};
  float unitMm = 0.1f;
  float minMm = 0;
  std::string roomAbove, roomBelow;
  // Or, where that gives the widget more room, up to the parent's top and between the right
  // edge of roomLeft and the left edge of roomRight (a title beside the top row's buttons).
  std::string roomLeft, roomRight;
  bool roomBoth = false;  // beside roomLeft and roomRight and under roomBelow at once
  bool portraitRoomBoth = false;  // the same on a portrait screen
  float roomGap = 0;  // design units kept from those siblings
  float roomMargin = 0;  // design units kept from every edge of the room (a frame drawn around it)
  // Portrait values; unset (NaN or empty) ones are the landscape's.
  Vec2 portraitAnchor{kUnset, kUnset};
  Vec2 portraitPivot{kUnset, kUnset};
  Vec2 portraitAt{kUnset, kUnset};
  Vec2 portraitSize{kUnset, kUnset};
  float portraitUnitMm = kUnset;
  std::string portraitRoomAbove, portraitRoomBelow;

  // The floor's smallest form, and the short side of a screen under which it is used.
  static constexpr float kTinyFloorMm = 7;
  static constexpr float kTinyScreenInches = 2.5f;

  static void declareFields(Fields<MetricLayout>& f);

  void awake() override { place(); }
  void update() override { place(); }
  // Places the widget now.
  void place();

  // Canvas layout units per millimetre on this screen.
  static float unitsPerMm(const Canvas& canvas, float dpi);
  // The canvas without the safe area's insets, in layout units.
  static Rect safeRect(const Canvas& canvas, const SafeArea& safe);
  // A floor for this screen: floorMm, or 7/9 of it on a tiny screen (7 mm for a 9 mm button).
  static float floorFor(float floorMm, const Canvas& canvas, float dpi);

 private:
  bool placing_ = false;  // guards against siblings that name each other as bounds
};

}  // namespace eng
