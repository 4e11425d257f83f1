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
//   pressMm         the same floor for what is pressed on it or below it (a button, a toggle, a
//                   slider): the shortest side of each, as designed, never comes out smaller
//   narrows         true: that design at one canvas unit per unit narrows in proportion on a
//                   screen narrower than 16:9 (a design across the whole width); false: it
//                   keeps its size there, down to what its room allows (a block in the middle)
// A widget that would reach past its room shrinks to fit, down to its floor, and is then
// moved inside. On a portrait screen the portrait values stand in for the others where they
// are given (a column of buttons instead of a row, say). Where the screen is too small for a
// 9 mm floor (its short side under 2.5 inches), floors come down to 7/9 of themselves (7 mm
// for a button) where needed, and the log says so once.
//   roomOf          the room is this object's rectangle (by path, as the bounds) instead of
//                   the parent's: a panel over a field
//   clearOf         objects (by path) the widget keeps clear of, roomGap away: it goes to the
//                   side of the rectangle around them that leaves it largest, and between
//                   equals to the one that moves it least from its designed place
//   children        the object keeps its own rectangle (a backdrop over the whole screen) and
//                   its children are placed instead, as one block: each keeps its designed
//                   place in the block and scales with it. The block's size is theirs
//                   together. A child with a MetricLayout of its own places itself instead
//                   (on the screens its "orientation" names: a piece of the block on others).
//                   On a portrait screen their PortraitRect values stand in for their designs.
//   orientation     the screens it places its widget on: "both", "portrait", "landscape"
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PortraitRect.h"
#include "engine/ui/WidgetFrame.h"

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
  float pressMm = 0;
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
  std::string roomOf;
  std::vector<std::string> clearOf;
  bool children = false;
  bool narrows = true;
  enum class Orientation { Both, Portrait, Landscape };
  Orientation orientation = Orientation::Both;
  bool placesOn(bool tall) const {
    return orientation == Orientation::Both || (orientation == Orientation::Portrait) == tall;
  }

  // The floor's smallest form, and the short side of a screen under which it is used.
  static constexpr float kTinyFloorMm = 7;
  static constexpr float kTinyScreenInches = 2.5f;

  static void declareFields(Fields<MetricLayout>& f);

  void awake() override { place(); }
  // Shown again: placed before it is drawn, whatever moved while it was hidden.
  void onEnable() override { place(); }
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
  // Where a widget of size s goes within frame (the parent's, in its units): its pivot's
  // point and its scale. pressSide: the shortest side of what is pressed on it, 0 for none.
  struct Spot {
    Vec2 pivotAt;
    float k = 1;
    float fit = 0;  // the scale its room allows, before the floors
  };
  Spot spotIn(const WidgetFrame& frame, Vec2 s, float pressSide, const Canvas& canvas, bool tall);
  const Object* bound(const std::string& path);
  void placeSelf(const Canvas& canvas, bool tall);
  void placeChildren(const Canvas& canvas, bool tall);
  void takePieces();

  bool placing_ = false;  // guards against siblings that name each other as bounds
  // The children of a block as designed, [0] landscape and [1] portrait, taken once.
  struct Piece {
    ObjectRef object;
    PortraitRect::Values look[2];
    float scale = 1;
  };
  std::vector<Piece> pieces_;
  float press_[2] = {-1, -1};  // the shortest side of what is pressed, as designed; -1: not yet measured
  size_t piecesSeen_ = 0;  // the children counted when the pieces were last taken
  int turnedFor_ = -1;  // the orientation the widgets below were last set for
  // What the block was last placed as: the same again writes nothing.
  Rect placedBlock_{};
  float placedK_ = 0;
};

}  // namespace eng
