#pragma once
// Where one widget sits: its rectangle in its own layout units, and the mapping of those
// units onto the canvas (the scales of the widget and of all its parents, each about its
// pivot).
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

struct WidgetFrame {
  Rect rect;               // in the parent's units, before this widget's own scale
  Vec2 pivot{0.5f, 0.5f};  // fractions of rect
  Vec2 offset{0, 0};       // canvas = offset + units * scale
  Vec2 scale{1, 1};

  Vec2 pivotPoint() const { return {rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y}; }
  Vec2 toCanvas(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
  Rect canvasRect() const {
    const Vec2 a = toCanvas(rect.min());
    return {a.x, a.y, rect.w * scale.x, rect.h * scale.y};
  }
};

}  // namespace eng
