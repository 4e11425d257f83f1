#pragma once
// An axis-aligned rectangle: its minimum corner and its size. Layout rectangles count y
// upwards, screen rectangles downwards; the type does not care.
#include "engine/core/Math.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Half-open, so two widgets sharing an edge never both take one pointer.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng
