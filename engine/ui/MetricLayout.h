#pragma once
// The screens' layout rule: a widget placed in millimetres of the real screen, worked out
// from its pixels and density and kept clear of the safe area's insets (a notch, rounded
// corners). It drives the RectLayout on its object, again whenever the screen changes:
//   anchor, pivot   as RectLayout's, on the safe part of the parent's rectangle
//   at              the pivot's offset from the anchor point, in millimetres
//   unitMm          millimetres per unit of the widget's own design (its RectLayout's size,
//                   its children, its texts), so a design keeps its proportions at any density
//   minMm           its shorter side never comes out smaller (a fingertip for what is pressed);
//                   0: no floor
// A widget that would reach past the safe part of its parent shrinks to fit, down to its
// floor, and is then moved inside. On a portrait screen the portrait values stand in for
// the others where they are given (a column of buttons instead of a row, say).
// Where the screen is too small for a 9 mm floor (under about 2.5 inches across), floors
// above 7 mm come down to 7 mm and the log says so once.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"

namespace eng {

template <class T>
class Fields;
class RectLayout;

class MetricLayout : public Behaviour<MetricLayout> {
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 at{0, 0};
  float unitMm = 0.1f;
  float minMm = 0;
  // Portrait values; unset (NaN) ones are the landscape's.
  Vec2 portraitAnchor{kUnset, kUnset};
  Vec2 portraitPivot{kUnset, kUnset};
  Vec2 portraitAt{kUnset, kUnset};
  float portraitUnitMm = kUnset;

  static constexpr float kUnset = __builtin_nanf("");
  // The floor's smallest form, and the screen diagonal under which it is used.
  static constexpr float kTinyFloorMm = 7;
  static constexpr float kTinyScreenInches = 2.5f;

  static void declareFields(Fields<MetricLayout>& f);

  void awake() override { place(); }
  void update() override { place(); }
  // Places the widget now (every frame: the screen may turn, a window be resized).
  void place();

  // Canvas layout units per millimetre on this screen.
  static float unitsPerMm(const Canvas& canvas, float dpi);
  // The canvas without the safe area's insets, in layout units.
  static Rect safeRect(const Canvas& canvas, const struct SafeArea& safe);
  // A floor for this screen: minMm, or 7 mm on a tiny screen.
  static float floorFor(float minMm, const Canvas& canvas, float dpi);

};

}  // namespace eng
