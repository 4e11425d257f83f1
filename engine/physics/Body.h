#pragma once
// A physics body: one or more boxes that stop, or report touching, the boxes of other bodies.
//
// A scene author adds it to an object and fills in the fields:
//   cell.add<eng::Body>().addBox({1, 1}, {0.5f, 0.5f});  // static: the unit square up and right
//   auto& b = tank.add<eng::Body>();
//   b.type = eng::BodyType::Dynamic;
//   b.addBox({1.95f, 1.95f});                            // centred; fits a 2-unit lane untouched
//   auto& shot = bullet.add<eng::Body>();
//   shot.type = eng::BodyType::Dynamic;
//   shot.addBox({0.2f, 0.2f}, {}, true);                 // a trigger
//
// The body exists while its object is shown: it is made at the next physics step, from the
// fields as they are then (call rebuild() after changing them later), and leaves the world
// when the object is hidden or its removal is requested. It follows the object's placement:
//   Static     stays where its object is put; never moved by the physics world.
//   Kinematic  goes wherever its object is put, through anything.
//   Dynamic    a position written during fixedUpdate becomes a move that solid boxes stop:
//              the object ends flush against the first solid in the way (sliding along it
//              when the move runs partly along it) and never sinks in; nothing pushes it,
//              so two dynamic bodies driving into each other both stop. A position written
//              at any other time (frames, routines, messages) is a placement, taken as it is.
// Triggers stop nothing; solid boxes stop only solid boxes. A dynamic body's move that would
// carry it wholly through another box (a fast bullet, a thin wall) ends where it first
// touches that box, so the touch is never missed.
//
// When a box begins to touch another, after the step every component of both objects gets
// onTriggerEnter(other) if either box is a trigger, else onCollisionEnter(other). Boxes touch
// when they are less than kTouchGap apart. Two static bodies never touch.
//
// Boxes are in world units, centred on the object's position plus offset; they turn with the
// object unless fixedRotation is set. Contact filtering: two boxes meet only when each one's
// category has a bit in the other's mask.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class PhysicsWorld;
struct BodyEntry;

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyBox {
  Vec2 size{1, 1};
  Vec2 offset{0, 0};  // of the box's centre from the object's position
  bool trigger = false;
};

class Body : public Behaviour<Body> {
 public:
  // Boxes closer than this touch.
  static constexpr float kTouchGap = 0.01f;

  BodyType type = BodyType::Static;
  std::vector<BodyBox> boxes;
  uint16_t category = 0x0001;
  uint16_t mask = 0xFFFF;
  bool fixedRotation = true;

  Body() = default;
  // A copy has the same settings; its own body is made when the copy is shown.
  Body(const Body& other);
  Body& operator=(const Body&) = delete;
  ~Body() override;

  Body& addBox(Vec2 size, Vec2 offset = {}, bool trigger = false);
  // Makes the body again from the fields above, after they changed while it exists.
  void rebuild();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  BodyEntry* entry_ = nullptr;
};

}  // namespace eng
