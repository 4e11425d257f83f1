#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Object.h"
#include "engine/physics/AxisBox.h"
#include "engine/physics/Body.h"

namespace eng {

namespace {
// Moves stop this far short of a solid: close enough to touch, never inside it.
constexpr float kStopGap = 0.004f;
static_assert(kStopGap * 1.5f < Body::kTouchGap);
// Box2D counts shapes as touching within twice its polygon skin; our boxes are shrunk so that
// this happens exactly when they come closer than Body::kTouchGap.
constexpr float kShrink = b2_polygonRadius - Body::kTouchGap / 2;
constexpr float kDegrees = 180.0f / b2_pi;

// Changes whenever the object or one of its parents is placed anew.
// One object's part of the key: its id and its placement's version, spread over the word.
uint64_t placementMix(const Object& o) {
  return ((uint64_t(o.id()) << 32) | o.placementVersion()) * 0x9e3779b97f4a7c15ull;
}

// Changes whenever the object or one of its ancestors is placed anew (or moved elsewhere).
uint64_t placementKey(const Object& o) {
  uint64_t k = 0;
  for (const Object* p = &o; p; p = p->parent()) k ^= placementMix(*p);
  return k;
}

// The keys of many bodies in a row, most of them under the same parent (the cells): the
// parent's key is worked out once for a run of siblings.
class PlacementKeys {
 public:
  uint64_t of(const Object& o) {
    const Object* p = o.parent();
    if (!p) return placementMix(o);
    if (p != parent_) {
      parent_ = p;
      parentKey_ = placementKey(*p);
    }
    return placementMix(o) ^ parentKey_;
  }

 private:
  const Object* parent_ = nullptr;
  uint64_t parentKey_ = 0;
};

bool meet(uint16_t categoryA, uint16_t maskA, uint16_t categoryB, uint16_t maskB) {
  return (categoryA & maskB) != 0 && (categoryB & maskA) != 0;
}
}  // namespace

struct FixtureInfo {
  BodyEntry* entry;
  int index;
  BodyBox local;
  uint16_t category, mask;
  AxisBox box;  // in the world, where the body stands now

  bool meets(const FixtureInfo& o) const { return meet(category, mask, o.category, o.mask); }
};

struct BodyEntry {
  Body* body;
  Object* object;
  ObjectRef ref;
  BodyType type;
  bool fixedRotation;
  uint64_t serial;
  size_t slot = 0;  // place in its list
  b2Body* b2 = nullptr;
  uint64_t placementKey = 0;
  Vec2 position;
  Vec2 previous;  // where it stood before the last step (drawing only)
  float angle = 0;  // degrees
  // Where Box2D has the body: telling it the same again would still move its proxies.
  Vec2 b2Position;
  float b2Angle = 0;
  std::vector<FixtureInfo> fixtures;
  bool hasSolid = false;

  void updateBoxes() {
    // Quarter turns keep a box a box; other angles are swept with the box around it.
    const float quarters = angle / 90.0f;
    const bool square = std::fabs(quarters - std::nearbyint(quarters)) < 1e-4f;
    const bool across = square && (static_cast<long>(std::nearbyint(quarters)) & 1) != 0;
    const double r = angle / kDegrees;
    const float c = static_cast<float>(std::fabs(std::cos(r))), s = static_cast<float>(std::fabs(std::sin(r)));
    for (FixtureInfo& f : fixtures) {
      const Vec2 half = f.local.size * 0.5f;
      Vec2 h = half;
      if (across) h = {half.y, half.x};
      else if (!square) h = {c * half.x + s * half.y, s * half.x + c * half.y};
      f.box = AxisBox::around(position + rotate(f.local.offset, angle), h);
    }
  }
};

class PhysicsWorld::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<Contact>& out) : out_(out) {}
  void BeginContact(b2Contact* contact) override {
    const auto* a = reinterpret_cast<const FixtureInfo*>(contact->GetFixtureA()->GetUserData().pointer);
    const auto* b = reinterpret_cast<const FixtureInfo*>(contact->GetFixtureB()->GetUserData().pointer);
    if (a->entry->serial > b->entry->serial || (a->entry->serial == b->entry->serial && a->index > b->index))
      std::swap(a, b);
    out_.push_back(Contact{a->entry->ref, b->entry->ref,
                           {a->entry->serial, b->entry->serial, uint64_t(a->index), uint64_t(b->index)},
                           a->local.trigger || b->local.trigger});
  }

 private:
  std::vector<Contact>& out_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), recorder_(std::make_unique<ContactRecorder>(contacts_)) {
  world_->SetContactListener(recorder_.get());
  world_->SetAllowSleeping(false);
  world_->SetAutoClearForces(false);  // nothing applies forces
}

PhysicsWorld::~PhysicsWorld() {
  for (auto* list : {&pending_, &statics_, &movers_})
    for (BodyEntry* e : *list)
      if (e) {
        e->body->world_ = nullptr;
        e->body->entry_ = nullptr;
        delete e;
      }
}

// ---- bodies ------------------------------------------------------------------------------

void PhysicsWorld::attach(Body& body) {
  if (body.entry_) return;
  auto* e = new BodyEntry{&body, &body.object(), ObjectRef(&body.object()), BodyType::Static, true, nextSerial_++};
  e->slot = pending_.size();
  pending_.push_back(e);
  body.world_ = this;
  body.entry_ = e;
  ++bodyCount_;
}

void PhysicsWorld::detach(Body& body) {
  BodyEntry* e = body.entry_;
  if (!e) return;
  if (e->b2) {
    world_->DestroyBody(e->b2);
    (e->type == BodyType::Static ? statics_ : movers_)[e->slot] = nullptr;
  } else {
    pending_[e->slot] = nullptr;
  }
  if (auto it = movedEntry(e->object); it != moved_.end() && it->second == e) moved_.erase(it);
  body.world_ = nullptr;
  body.entry_ = nullptr;
  --bodyCount_;
  delete e;
}

void PhysicsWorld::bodyObjects(std::vector<Object*>& out) const {
  out.clear();
  for (const auto* list : {&pending_, &statics_, &movers_})
    for (const BodyEntry* e : *list)
      if (e) out.push_back(e->object);
}

void PhysicsWorld::makePending() {
  for (BodyEntry* e : pending_)
    if (e) make(*e);
  pending_.clear();
}

void PhysicsWorld::make(BodyEntry& e) {
  const Body& body = *e.body;
  e.type = body.type;
  e.fixedRotation = body.fixedRotation;
  e.position = e.object->position().xy();
  e.previous = e.position;
  e.angle = e.fixedRotation ? 0.0f : e.object->rotation();
  e.placementKey = placementKey(*e.object);

  b2BodyDef def;
  // Box2D finds contacts only where a dynamic body takes part; we move every body ourselves,
  // so anything that can move is dynamic to Box2D.
  def.type = e.type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
  def.position.Set(e.position.x, e.position.y);
  def.angle = e.angle / kDegrees;
  def.fixedRotation = e.fixedRotation;
  def.allowSleep = false;
  def.gravityScale = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
  e.b2 = world_->CreateBody(&def);
  if (e.type == BodyType::Static) staticsChanged_ = true;
  e.b2Position = e.position;
  e.b2Angle = e.angle;

  e.fixtures.reserve(body.boxes.size());  // fixtures point into it: no reallocation after this
  for (const BodyBox& box : body.boxes) {
    e.fixtures.push_back(FixtureInfo{&e, static_cast<int>(e.fixtures.size()), box, body.category, body.mask, {}});
    e.hasSolid = e.hasSolid || !box.trigger;
  }
  e.updateBoxes();
  for (FixtureInfo& f : e.fixtures) {
    b2PolygonShape shape;
    shape.SetAsBox(std::max(f.local.size.x / 2 - kShrink, 1e-4f), std::max(f.local.size.y / 2 - kShrink, 1e-4f),
                   b2Vec2(f.local.offset.x, f.local.offset.y), 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    // Box2D only reports touching; stopping is done by our sweeps, so its solver stays out.
    fd.isSensor = true;
    fd.density = 0;
    fd.filter.categoryBits = f.category;
    fd.filter.maskBits = f.mask;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&f);
    e.b2->CreateFixture(&fd);
  }

  auto& list = e.type == BodyType::Static ? statics_ : movers_;
  e.slot = list.size();
  list.push_back(&e);
}

void PhysicsWorld::compact(std::vector<BodyEntry*>& list) {
  size_t n = 0;
  for (BodyEntry* e : list)
    if (e) {
      e->slot = n;
      list[n++] = e;
    }
  list.resize(n);
}

void PhysicsWorld::removalRequested(Object& object) {
  std::vector<Body*> bodies;
  for (Object* o : object.hierarchy(false)) o->getAll(bodies);
  for (Body* b : bodies) detach(*b);
}

// ---- moves -------------------------------------------------------------------------------

void PhysicsWorld::place(BodyEntry& e) {
  e.position = e.object->position().xy();
  e.angle = e.fixedRotation ? 0.0f : e.object->rotation();
  e.placementKey = placementKey(*e.object);
  transform(e);
}

void PhysicsWorld::transform(BodyEntry& e) {
  if (e.b2Position == e.position && e.b2Angle == e.angle) return;
  e.b2->SetTransform(b2Vec2(e.position.x, e.position.y), e.angle / kDegrees);
  e.b2->SetAwake(true);
  if (e.type == BodyType::Static) staticsChanged_ = true;
  e.b2Position = e.position;
  e.b2Angle = e.angle;
  e.updateBoxes();
}

void PhysicsWorld::gatherAround(const BodyEntry& e, Vec2 delta) {
  nearby_.clear();
  if (e.fixtures.empty()) return;
  AxisBox reach = e.fixtures[0].box;
  for (const FixtureInfo& f : e.fixtures) reach = reach.merged(f.box).merged(f.box.moved(delta));
  reach = reach.grown(2 * Body::kTouchGap);

  struct Query : b2QueryCallback {
    const BodyEntry& self;
    std::vector<const FixtureInfo*>& out;
    Query(const BodyEntry& s, std::vector<const FixtureInfo*>& o) : self(s), out(o) {}
    bool ReportFixture(b2Fixture* fixture) override {
      const auto* g = reinterpret_cast<const FixtureInfo*>(fixture->GetUserData().pointer);
      if (g->entry == &self) return true;
      for (const FixtureInfo& f : self.fixtures)
        if (f.meets(*g)) {
          out.push_back(g);
          break;
        }
      return true;
    }
  } query(e, nearby_);
  b2AABB aabb;
  aabb.lowerBound.Set(reach.min.x, reach.min.y);
  aabb.upperBound.Set(reach.max.x, reach.max.y);
  world_->QueryAABB(&query, aabb);
}

void PhysicsWorld::move(BodyEntry& e) {
  Object& o = *e.object;
  const float angle = e.fixedRotation ? 0.0f : o.rotation();
  if (angle != e.angle) {
    // A turn is taken in place; only the change of position is swept.
    e.angle = angle;
    e.updateBoxes();
  }
  const Vec2 start = e.position;
  const Vec2 target = o.position().xy();
  const Vec2 delta = target - start;
  if (delta.x == 0 && delta.y == 0) {
    settle(e, start);
    return;
  }
  gatherAround(e, delta);

  // Solid against solid: go as far as the way is free, then slide along what holds us back.
  Vec2 at = target;
  if (e.hasSolid) {
    at = start;
    Vec2 left = delta;
    for (int round = 0; round < 4; ++round) {
      const Vec2 offset = at - start;
      for (int pass = 0; pass < 2; ++pass)  // twice, for a box held back in a corner
        for (const FixtureInfo& f : e.fixtures) {
          if (f.local.trigger) continue;
          const AxisBox fb = f.box.moved(offset);
          for (const FixtureInfo* g : nearby_) {
            if (g->local.trigger || !f.meets(*g) || gapBetween(fb, g->box) >= Body::kTouchGap) continue;
            const Vec2 n = holdBackNormal(fb, g->box, left);
            const float into = left.x * n.x + left.y * n.y;
            if (into < 0) left = left - n * into;
          }
        }
      if (left.x == 0 && left.y == 0) break;
      float t = 1;
      for (const FixtureInfo& f : e.fixtures) {
        if (f.local.trigger) continue;
        const AxisBox fb = f.box.moved(offset);
        for (const FixtureInfo* g : nearby_) {
          if (g->local.trigger || !f.meets(*g) || gapBetween(fb, g->box) < Body::kTouchGap) continue;
          t = std::min(t, sweepFraction(fb, left, g->box, kStopGap));
        }
      }
      at = at + left * t;
      if (t >= 1) break;
      left = left * (1 - t);
    }
  }

  // Where a trigger takes part nothing stops, but a box passed over wholly between two steps
  // would never be seen touching: the move ends where it first touches such a box.
  const Vec2 d = at - start;
  float reach = 1;
  for (const FixtureInfo& f : e.fixtures)
    for (const FixtureInfo* g : nearby_) {
      if ((!f.local.trigger && !g->local.trigger) || !f.meets(*g)) continue;
      if (gapBetween(f.box, g->box) < Body::kTouchGap || gapBetween(f.box.moved(d), g->box) < Body::kTouchGap) continue;
      reach = std::min(reach, sweepFraction(f.box, d, g->box, kStopGap));
    }
  if (reach < 1) at = start + d * reach;

  if (at.x != target.x || at.y != target.y) {
    const Vec3 p = o.position();
    o.setPosition({at.x, at.y, p.z});
  }
  settle(e, at);
}

void PhysicsWorld::settle(BodyEntry& e, Vec2 at) {
  e.position = at;
  e.placementKey = placementKey(*e.object);
  transform(e);
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsWorld::physicsStepBegin() {
  makePending();
  for (BodyEntry* e : movers_)
    if (e && e->placementKey != placementKey(*e->object)) place(*e);
}

void PhysicsWorld::physicsStep(float /*dt*/) {
  makePending();
  compact(statics_);
  compact(movers_);
  // Nothing runs between these reads that could move a parent.
  PlacementKeys keys;
  for (BodyEntry* e : statics_)
    if (e->placementKey != keys.of(*e->object)) place(*e);
  // Placements since the last step were taken over in physicsStepBegin: what changes from
  // here on is this step's motion.
  for (BodyEntry* e : movers_) e->previous = e->position;
  for (BodyEntry* e : movers_) {
    if (e->placementKey == placementKey(*e->object)) continue;
    if (e->type == BodyType::Dynamic) move(*e);
    else place(*e);
  }
  // By object, the first of an object's bodies standing for it.
  moved_.clear();
  for (const BodyEntry* e : movers_)
    if (e->previous != e->position) moved_.emplace_back(e->object, e);
  // A handful, mostly in order already: sorted in place, keeping the order of an object's
  // bodies (a stable sort would ask for a buffer every step, and bring much code along).
  for (size_t i = 1; i < moved_.size(); ++i)
    for (size_t j = i; j > 0 && std::less<const Object*>()(moved_[j].first, moved_[j - 1].first); --j)
      std::swap(moved_[j], moved_[j - 1]);
  moved_.erase(std::unique(moved_.begin(), moved_.end(), [](const Moved& a, const Moved& b) { return a.first == b.first; }),
               moved_.end());

  // Every body already stands where it belongs: Box2D only has to bring its contacts up to
  // date, which a step of no time does without integrating or solving anything. It looks
  // again only at contacts of an awake body: a body that stood still since the last step
  // sleeps, unless a static body was made or placed, which may touch it anew.
  if (staticsChanged_)
    for (BodyEntry* e : movers_) e->b2->SetAwake(true);
  staticsChanged_ = false;
  world_->Step(0.0f, 1, 1);
  for (BodyEntry* e : movers_)
    if (e->previous == e->position && e->b2Angle == e->angle) e->b2->SetAwake(false);

  std::vector<Contact> batch;
  batch.swap(contacts_);
  std::sort(batch.begin(), batch.end(), [](const Contact& x, const Contact& y) {
    return std::lexicographical_compare(std::begin(x.order), std::end(x.order), std::begin(y.order), std::end(y.order));
  });
  for (const Contact& c : batch) deliver(c);
  batch.clear();
  if (contacts_.empty()) contacts_.swap(batch);  // keep the storage for the next step
}

Vec2 PhysicsWorld::drawOffset(const Object& object, float stepFraction) const {
  if (moved_.empty()) return {};
  for (const Object* o = &object; o; o = o->parent()) {
    const auto it = movedEntry(o);
    if (it == moved_.end()) continue;
    const BodyEntry& e = *it->second;
    // Placed anew since the step (it or a parent): the jump is not drawn as motion.
    if (placementKey(*e.object) != e.placementKey) return {};
    return (e.previous - e.position) * (1 - stepFraction);
  }
  return {};
}

std::vector<PhysicsWorld::Moved>::const_iterator PhysicsWorld::movedEntry(const Object* o) const {
  const auto it = std::lower_bound(moved_.begin(), moved_.end(), o, [](const Moved& m, const Object* key) {
    return std::less<const Object*>()(m.first, key);
  });
  return it != moved_.end() && it->first == o ? it : moved_.end();
}

void PhysicsWorld::deliver(const Contact& c) {
  auto tell = [&](const ObjectRef& self, const ObjectRef& other) {
    for (size_t i = 0;; ++i) {
      // Checked before every call: any handler may remove or hide either object.
      Object* s = self.get();
      Object* o = other.get();
      if (!s || !o || !s->activeInHierarchy() || !o->activeInHierarchy() || i >= s->components().size()) return;
      Component& comp = *s->components()[i];
      if (c.trigger) comp.onTriggerEnter(*o);
      else comp.onCollisionEnter(*o);
    }
  };
  tell(c.a, c.b);
  tell(c.b, c.a);
}

}  // namespace eng
