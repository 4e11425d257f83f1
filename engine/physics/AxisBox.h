#pragma once
// A box with sides along the world axes, and the few measurements the physics world's own
// moves need: how far apart two boxes are, when a moving box reaches another, and which
// way one box holds another back while they touch.
#include "engine/core/Math.h"

namespace eng {

struct AxisBox {
  Vec2 min;
  Vec2 max;

  static AxisBox around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }
  AxisBox moved(Vec2 d) const { return {min + d, max + d}; }
  AxisBox grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  // The smallest box holding both.
  AxisBox merged(const AxisBox& o) const;
};

// Distance between the boxes; 0 when they overlap or meet.
float gapBetween(const AxisBox& a, const AxisBox& b);

// The fraction of the move d at which box a first comes within `stop` of box b on both axes;
// a value above 1 when it does not within the move. Meant for boxes farther apart than stop.
float sweepFraction(const AxisBox& a, Vec2 d, const AxisBox& b, float stop);

// The axis direction in which obstacle b holds back box a while they touch or overlap: the
// axis on which they are farthest apart (least overlap), pointing from b towards a. On a tie
// (a corner against a corner) it stands across the main direction of the move, so that a
// box gliding past a corner is not caught on it.
Vec2 holdBackNormal(const AxisBox& a, const AxisBox& b, Vec2 move);

}  // namespace eng
