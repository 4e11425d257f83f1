#pragma once
// The widget canvas. Widgets are laid out in units of a 1920 x 1080 reference screen,
// y upwards from the bottom-left corner. The canvas scales with the output's height: it is
// always 1080 units high, and as wide as the output's shape makes it (1920 at 16:9, wider on
// a long phone screen), so anchored widgets keep their size and hug their edges.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

class Engine;

class Canvas {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  Canvas() : Canvas(1920, 1080) {}
  Canvas(int pixelWidth, int pixelHeight);

  // The canvas of the engine's widget system; the reference canvas without one.
  static Canvas of(Engine& engine);

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float scale() const { return scale_; }  // output pixels per layout unit
  float width() const { return static_cast<float>(pixelWidth_) / scale_; }
  float height() const { return kReferenceHeight; }
  Rect rect() const { return {0, 0, width(), height()}; }

  Vec2 toLayout(Vec2 pixel) const;
  Vec2 toPixels(Vec2 layout) const;
  // A layout rectangle (y up) as an output rectangle (y down).
  Rect toPixels(const Rect& layout) const;
  bool operator==(const Canvas&) const = default;

 private:
  int pixelWidth_;
  int pixelHeight_;
  float scale_;
};

}  // namespace eng
