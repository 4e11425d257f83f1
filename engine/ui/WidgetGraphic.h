#pragma once
// A widget component that draws itself into its widget's rectangle.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

class Painter;

struct WidgetBox {
  Rect pixels;         // the widget's rectangle in output pixels (y down)
  Vec2 pixelsPerUnit;  // output pixels per layout unit, scales included (for text sizes)
};

class WidgetGraphic {
 public:
  virtual ~WidgetGraphic() = default;
  virtual void paint(Painter& painter, const WidgetBox& box) const = 0;
  // Whether a pointer on it stops here instead of reaching the widgets below.
  virtual bool blocksPointer() const { return true; }
};

}  // namespace eng
