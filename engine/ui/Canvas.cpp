/*
 * Converts between output pixels and layout units with one scale for both axes, taken from the
 * height: 540 pixels give 0.5 pixels per unit.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/WidgetSystem.h"

namespace eng {

// Sizes below 1 become 1, so scale_ is never 0 where toLayout and width divide by it.
Canvas::Canvas(int pixelWidth, int pixelHeight)
    : pixelWidth_(pixelWidth < 1 ? 1 : pixelWidth),
      pixelHeight_(pixelHeight < 1 ? 1 : pixelHeight),
      scale_(static_cast<float>(pixelHeight_) / kReferenceHeight) {}

Canvas Canvas::of(Engine& engine) {
  if (const auto* widgets = engine.system<WidgetSystem>()) return widgets->canvas();
  return Canvas();
}

Vec2 Canvas::toLayout(Vec2 pixel) const {
  return {pixel.x / scale_, (static_cast<float>(pixelHeight_) - pixel.y) / scale_};
}

Vec2 Canvas::toPixels(Vec2 layout) const {
  return {layout.x * scale_, static_cast<float>(pixelHeight_) - layout.y * scale_};
}

// The top edge in layout is y + h: at 1080 pixels high, y 100 and h 50 give an output y of 930.
Rect Canvas::toPixels(const Rect& layout) const {
  const Vec2 topLeft = toPixels(Vec2{layout.x, layout.y + layout.h});
  return {topLeft.x, topLeft.y, layout.w * scale_, layout.h * scale_};
}

}  // namespace eng
