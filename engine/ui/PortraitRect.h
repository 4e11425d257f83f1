#pragma once
// A widget's RectLayout values on a portrait screen, for a widget inside a block that a
// MetricLayout places (see its "children"): a row of the landscape design may become a
// column. Unset (NaN) values are the landscape's. The block's MetricLayout reads them for
// its own children and sets them on the widgets further down whenever the screen turns.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class Fields;
class RectLayout;

class PortraitRect : public Behaviour<PortraitRect> {
 public:
  static constexpr float kUnset = __builtin_nanf("");

  Vec2 anchorMin{kUnset, kUnset};
  Vec2 anchorMax{kUnset, kUnset};
  Vec2 pivot{kUnset, kUnset};
  Vec2 anchoredPosition{kUnset, kUnset};
  Vec2 sizeDelta{kUnset, kUnset};

  static void declareFields(Fields<PortraitRect>& f);

  // The widget's values for a portrait or a landscape screen.
  struct Values {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  Values values(bool portrait);
  // Puts those values on the widget's RectLayout, when the screen has turned since last time.
  void apply(bool portrait);

 private:
  RectLayout& layout();
  void takeLandscape();
  Values landscape_{};
  bool taken_ = false;
  int applied_ = -1;  // the orientation last applied: -1 none, 0 landscape, 1 portrait
};

}  // namespace eng
