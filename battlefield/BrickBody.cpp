#include "battlefield/BrickBody.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Body.h"

namespace {

// Left, bottom, right and top of the part standing, for the keys 1 to 9.
constexpr float kParts[9][4] = {
    {0, 0, 0.5f, 0.5f}, {0, 0, 1, 0.5f}, {0.5f, 0, 1, 0.5f},  // the bottom quarters and half
    {0, 0, 0.5f, 1},    {0, 0, 1, 1},    {0.5f, 0, 1, 1},     // the left half, whole, the right half
    {0, 0.5f, 0.5f, 1}, {0, 0.5f, 1, 1}, {0.5f, 0.5f, 1, 1},  // the top quarters and half
};

}  // namespace

eng::AxisBox BrickBody::standingPart(float leftNumpad) {
  if (leftNumpad != std::floor(leftNumpad) || leftNumpad < 1 || leftNumpad > 9) return {{0, 0}, {1, 1}};
  const float* p = kParts[static_cast<int>(leftNumpad) - 1];
  return {{p[0], p[1]}, {p[2], p[3]}};
}

bool BrickBody::worn(float leftNumpad) {
  const eng::AxisBox part = standingPart(leftNumpad);
  return part.min.x > 0 || part.min.y > 0 || part.max.x < 1 || part.max.y < 1;
}

void BrickBody::start() {
  anim_ = object().get<eng::Animator>();
  body_ = object().get<eng::Body>();
}

void BrickBody::fixedUpdate() {
  const eng::Animator* anim = anim_;
  eng::Body* body = body_;
  if (!anim || !body || body->boxes.empty()) return;
  // The wear only changes with a write of the brick's parameters.
  if (anim->paramWrites() == seenWrites_) return;
  seenWrites_ = anim->paramWrites();
  const eng::AxisBox part = standingPart(anim->getFloat("left_numpad"));
  eng::BodyBox& box = body->boxes.front();
  const eng::Vec2 size = part.max - part.min, offset = part.centre();
  if (box.size == size && box.offset == offset) return;
  box.size = size;
  box.offset = offset;
  body->rebuild();
}
