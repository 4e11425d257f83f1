/*
 * Ties a body's registration in the physics world to its life: enabling attaches it, disabling or
 * destruction detaches it, and rebuild() does both in turn.
 */
#include "engine/physics/Body.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// world_ and entry_ stay null in the copy, so it cannot detach the original's entry.
Body::Body(const Body& other)
    : Behaviour<Body>(other),
      type(other.type),
      boxes(other.boxes),
      category(other.category),
      mask(other.mask),
      fixedRotation(other.fixedRotation) {}

Body::~Body() {
  if (world_ && entry_) world_->detach(*this);
}

Body& Body::addBox(Vec2 size, Vec2 offset, bool trigger) {
  boxes.push_back(BodyBox{size, offset, trigger});
  return *this;
}

void Body::rebuild() {
  if (!world_ || !entry_) return;
  // detach() clears world_, so the pointer is kept for attaching again.
  PhysicsWorld* w = world_;
  w->detach(*this);
  w->attach(*this);
}

void Body::onEnable() {
  // An engine without a physics world (drawing tests, tools) leaves bodies inert.
  if (auto* w = engine().system<PhysicsWorld>()) w->attach(*this);
}

void Body::onDisable() {
  if (world_ && entry_) world_->detach(*this);
}

}  // namespace eng
