#pragma once
// Keeps a brick cell's body to the part of the cell still standing, the part that
// "left_numpad" names and the picture shows: a tank drives into what was shot away as far as
// the brick left allows, and bullets fly through it. Steel has no such part: it stands whole.
#include "engine/core/Component.h"
#include "engine/physics/AxisBox.h"

namespace eng {
class Animator;
class Body;
}  // namespace eng

class BrickBody : public eng::Behaviour<BrickBody> {
 public:
  // The standing part over the cell's unit square from (0, 0) to (1, 1), for a value of
  // "left_numpad" laid out like a keypad (7 8 9 along the top). A value off the keypad keeps
  // the whole square, as a new cell has it.
  static eng::AxisBox standingPart(float leftNumpad);
  // Whether a value leaves less than the whole cell standing.
  static bool worn(float leftNumpad);

  void start() override;
  // Before each physics step, so that a hit in one step shapes the cell for the next.
  void fixedUpdate() override;

 private:
  // Found once at the start: a field holds hundreds of bricks, each stepped 50 times a second.
  const eng::Animator* anim_ = nullptr;
  eng::Body* body_ = nullptr;
  uint64_t seenWrites_ = ~uint64_t{0};  // the animator's writes when the box was last shaped
};
