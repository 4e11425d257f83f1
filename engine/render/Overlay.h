#pragma once
// A system that draws over the world (the widget canvas). The renderer calls every system
// that implements it after the battlefield, by layer (higher over lower) and within a layer
// in the engine's system order.
namespace eng {

class Painter;

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void drawOverlay(Painter& painter) = 0;
  // The widgets draw at 0; what covers them (a full-screen advert) higher.
  virtual int overlayLayer() const { return 0; }
};

}  // namespace eng
