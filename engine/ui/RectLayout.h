#pragma once
// A widget's rectangle, placed within its parent's: the parent object's RectLayout, or the
// canvas for a widget with none above it. All in layout units (see Canvas).
//   anchorMin / anchorMax  fractions of the parent's rectangle the corners hang from
//   pivot                  the widget's own point (fractions of its size) that is placed,
//                          and about which it scales
//   anchoredPosition       the pivot's offset from the anchors (their point at the pivot)
//   sizeDelta              size beyond the anchors' span
//   scale                  multiplies the widget and everything below it, about the pivot
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetFrame.h"

namespace eng {

template <class T>
class Fields;

class RectLayout : public Behaviour<RectLayout> {
 public:
  static void declareFields(Fields<RectLayout>& f);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec3 scale{1, 1, 1};  // z is kept for the game's sake and unused

  // Edge offsets: the lower-left and upper-right corners' distances from their anchors.
  // Setting one moves that corner only: the opposite corner stays where it is.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // Anchors, offsets and pivot in one go (the usual way to build a layout in code).
  void setAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  // Adds a layout hung from one anchor point: the usual way scene builders place a widget.
  static RectLayout& addTo(Object& o, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size);
  // Stretched over the parent, edges inset by the given offsets.
  void stretch(Vec2 lowerLeftOffset = {}, Vec2 upperRightOffset = {});

  // The pivot's position relative to the parent's pivot ("placed at (x, y) within its parent").
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 p);

  // The rectangle within a parent frame, before this widget's scale.
  Rect rectIn(const Rect& parent) const;
  WidgetFrame frameIn(const WidgetFrame& parent) const;

  // Where an object's widget is now, on a canvas: in layout units and in output pixels.
  static WidgetFrame frameOf(const Object& object, const Canvas& canvas);
  static Rect canvasRectOf(const Object& object, const Canvas& canvas) { return frameOf(object, canvas).canvasRect(); }
  static Rect pixelRectOf(const Object& object, const Canvas& canvas) {
    return canvas.toPixels(canvasRectOf(object, canvas));
  }
  Rect pixelRect() const { return pixelRectOf(object(), Canvas::of(engine())); }

  // Adds "rect": [x, y, width, height] on the canvas, in layout units, scales included.
  void dump(nlohmann::json& out) const override;

 private:
  WidgetFrame parentFrame() const;
};

}  // namespace eng
