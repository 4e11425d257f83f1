/*
 * Measures boxes by comparing their intervals on x and y separately and then combining the
 * results. axisGap() gives the signed distance behind gapBetween() and holdBackNormal().
 * sweepFraction() works in fractions of the move instead, finding when the moving box enters and
 * leaves the other on each axis.
 */
#include "engine/physics/AxisBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

AxisBox AxisBox::merged(const AxisBox& o) const {
  return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

namespace {
// Positive: the gap between the intervals; negative: how deep they overlap.
float axisGap(float aMin, float aMax, float bMin, float bMax) { return std::max(bMin - aMax, aMin - bMax); }
}  // namespace

float gapBetween(const AxisBox& a, const AxisBox& b) {
  const float gx = std::max(0.0f, axisGap(a.min.x, a.max.x, b.min.x, b.max.x));
  const float gy = std::max(0.0f, axisGap(a.min.y, a.max.y, b.min.y, b.max.y));
  return std::sqrt(gx * gx + gy * gy);
}

float sweepFraction(const AxisBox& a, Vec2 d, const AxisBox& b, float stop) {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const AxisBox e = b.grown(stop);
  float enter = -kNever, exit = kNever;
  const float aMin[2] = {a.min.x, a.min.y}, aMax[2] = {a.max.x, a.max.y};
  const float eMin[2] = {e.min.x, e.min.y}, eMax[2] = {e.max.x, e.max.y};
  const float move[2] = {d.x, d.y};
  for (int k = 0; k < 2; ++k) {
    // Without motion on this axis the overlap cannot change, so a miss here is final; the branch
    // also avoids dividing by zero.
    if (move[k] == 0.0f) {
      if (aMax[k] <= eMin[k] || aMin[k] >= eMax[k]) return kNever;
      continue;
    }
    // With a from 0 to 1, a move of 4 and e from 3 to 4, t0 is (3 - 1) / 4 = 0.5 and t1 is 4 / 4 =
    // 1.
    float t0 = (eMin[k] - aMax[k]) / move[k];
    float t1 = (eMax[k] - aMin[k]) / move[k];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  // The boxes meet only while both axes overlap at once; an exit at or before 0 means b lies
  // behind.
  if (enter > exit || exit <= 0.0f) return kNever;
  return std::max(enter, 0.0f);
}

Vec2 holdBackNormal(const AxisBox& a, const AxisBox& b, Vec2 move) {
  const float gx = axisGap(a.min.x, a.max.x, b.min.x, b.max.x);
  const float gy = axisGap(a.min.y, a.max.y, b.min.y, b.max.y);
  bool alongX = gx > gy;
  if (gx == gy) alongX = std::fabs(move.y) >= std::fabs(move.x);
  const Vec2 ac = a.centre(), bc = b.centre();
  if (alongX) return {ac.x < bc.x ? -1.0f : 1.0f, 0.0f};
  return {0.0f, ac.y < bc.y ? -1.0f : 1.0f};
}

}  // namespace eng
