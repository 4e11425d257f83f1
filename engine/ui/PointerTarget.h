#pragma once
// A widget component that takes pointers (mouse or touch fingers). A press captures its
// pointer: that pointer's moves and its release go to the same widget, wherever they are.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

struct PointerContact {
  int64_t id = -1;  // mouse: -1; touch: finger id
  Vec2 pixel;       // output pixels, y down
  Rect box;         // the widget's rectangle in output pixels
  bool over = true;  // the pointer is over the widget
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void pointerDown(const PointerContact& c) = 0;
  virtual void pointerMove(const PointerContact& /*c*/) {}
  virtual void pointerUp(const PointerContact& c) = 0;
  // The widget was hidden or removed while held: let go without a click.
  virtual void pointerCancel() = 0;

  // A finger sliding off it onto another widget that hands over too moves to that one: it
  // lets go here and presses there (the arrows of a control pad).
  virtual bool handsOver() const { return false; }

  // Keyboard and controller focus (FocusScope): whether it takes the focus now; whether
  // Confirm presses it (a press and a release over its middle); and one step of its value,
  // -1 left or 1 right, true if it took the step (the focus then stays on it).
  virtual bool focusable() const { return false; }
  virtual bool pressedByConfirm() const { return true; }
  virtual bool step(int /*direction*/) { return false; }
  // One step in any of the four ways (x right, y up), for a widget with a place of its own
  // inside it (a grid's cursor); true if it took the step. By default left and right are
  // step's and up and down move the focus.
  virtual bool stepWay(Vec2 way) { return way.y == 0 && step(way.x > 0 ? 1 : -1); }
};

}  // namespace eng
