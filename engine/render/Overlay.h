#pragma once
// A system that draws over the world (the widget canvas). The renderer calls every system
// that implements it, in the engine's system order, after the battlefield.
namespace eng {

class Painter;

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void drawOverlay(Painter& painter) = 0;
};

}  // namespace eng
