#pragma once
// The physics world: Box2D keeps the bodies and finds which boxes touch; the moves of
// dynamic bodies are swept here, box against box, so that solids stop them flush and nothing
// is pushed. Gravity is zero.
//
// Per physics step: placements made since the last step are taken over before the
// components' fixedUpdate (physicsStepBegin); after it, the positions they wrote become
// moves (physicsStep), solved positions are written back to the objects, Box2D brings its
// contacts up to date, and the contact beginnings go out one at a time, in the order their
// bodies joined the world, never from inside Box2D's callbacks. An object removed or hidden while
// they go out gets no further contact calls, nor does any component about it.
//
// Drawing: a body that moved in the last step is drawn between where it stood after the step
// before and where it stands now, by the part of a step that has passed since (drawOffset),
// so motion looks even though frames and steps do not line up; objects below it are drawn
// with it. One placed anew since the last step (a respawn, a re-parenting) is drawn where it
// is at once. A new body has no earlier place, so a copy never glides in from its template.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

class b2World;

namespace eng {

class Body;
struct BodyEntry;
struct FixtureInfo;

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void physicsStepBegin() override;
  void physicsStep(float dt) override;
  void removalRequested(Object& object) override;
  Vec2 drawOffset(const Object& object, float stepFraction) const override;

  // Bodies in the world, made or waiting for the next step.
  int bodyCount() const { return bodyCount_; }
  // The objects of those bodies, in no set order (an object with several bodies comes once
  // for each): every shown object with a body, without a walk of the whole scene.
  void bodyObjects(std::vector<Object*>& out) const;

 private:
  friend class Body;
  class ContactRecorder;
  struct Contact {
    ObjectRef a, b;  // a's body was made first
    uint64_t order[4];
    bool trigger;
  };

  void attach(Body& body);
  void detach(Body& body);
  void makePending();
  void make(BodyEntry& e);
  void place(BodyEntry& e);  // takes the object's placement as it is
  void move(BodyEntry& e);   // a dynamic body's placement written in fixedUpdate
  void gatherAround(const BodyEntry& e, Vec2 delta);
  void settle(BodyEntry& e, Vec2 at);
  void transform(BodyEntry& e);  // tells Box2D where the body stands now, if it moved
  void deliver(const Contact& c);
  void compact(std::vector<BodyEntry*>& list);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  // In creation order; null where a body left, until the next step closes the gap.
  std::vector<BodyEntry*> pending_;  // shown, not yet made: made at the next step
  std::vector<BodyEntry*> statics_;
  std::vector<BodyEntry*> movers_;
  std::vector<Contact> contacts_;
  // The bodies the last step moved, one for each object, sorted by object: a handful, asked
  // for by every sprite drawn, made anew every step.
  using Moved = std::pair<const Object*, const BodyEntry*>;
  std::vector<Moved> moved_;
  std::vector<Moved>::const_iterator movedEntry(const Object* o) const;
  std::vector<const FixtureInfo*> nearby_;
  uint64_t nextSerial_ = 1;
  bool staticsChanged_ = false;  // a static body was made or placed since the last step
  int bodyCount_ = 0;
};

}  // namespace eng
