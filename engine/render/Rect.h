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
  // Sharing more than slack on both axes: rectangles that only touch, or miss by rounding, do not.
  bool overlaps(const Rect& o, float slack = 0) const {
    return x + slack < o.x + o.w && o.x + slack < x + w && y + slack < o.y + o.h && o.y + slack < y + h;
  }
  // Inside the rectangle of size (width, height) at the origin, give or take slack.
  bool inside(float width, float height, float slack = 0) const {
    return x >= -slack && y >= -slack && x + w <= width + slack && y + h <= height + slack;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng
