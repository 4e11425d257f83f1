#pragma once
// Scene pieces shared by the physics tests: a field with the simulation installed, cells,
// tanks and bullets built the way the game's scenes build them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace physicstest {

// Drives its object each physics step the way tanks and bullets do: position += speed ×
// direction, then (tanks) rounded to whole units across the direction of travel.
struct Driver : eng::Behaviour<Driver> {
  eng::Vec2 direction;
  float speed = 0.1f;
  bool snap = true;
  void fixedUpdate() override {
    eng::Vec3 p = object().position();
    p.x += speed * direction.x;
    p.y += speed * direction.y;
    if (snap && direction.x == 0) p.x = eng::roundHalfEven(p.x);
    if (snap && direction.y == 0) p.y = eng::roundHalfEven(p.y);
    object().setPosition(p);
  }
};

// Writes "self>other" (trigger) or "self|other" (collision) for every contact call it gets;
// optionally acts on the call.
struct ContactLog : eng::Behaviour<ContactLog> {
  std::vector<std::string>* calls = nullptr;
  std::function<void(eng::Object& self, eng::Object& other)> onContact;
  void note(eng::Object& other, const char* sep) {
    if (calls) calls->push_back(object().name() + sep + other.name());
    if (onContact) onContact(object(), other);
  }
  void onTriggerEnter(eng::Object& other) override { note(other, ">"); }
  void onCollisionEnter(eng::Object& other) override { note(other, "|"); }
};

struct Field {
  eng::Engine engine{eng::Services::forTests()};
  Field() { eng::installSimulation(engine, eng::MediaOptions{}); }

  eng::PhysicsWorld& world() { return *engine.system<eng::PhysicsWorld>(); }
  void steps(int n) { engine.runFrames(n, 0.02); }

  eng::Object& make(const std::string& name, eng::Vec2 at, eng::BodyType type) {
    eng::Object& o = engine.create(name);
    o.setPosition({at.x, at.y, 0});
    o.add<eng::Body>().type = type;
    return o;
  }
  // A cell at a whole-number point, covering the unit square up and to the right of it; the
  // standing part of a brick is a sub-rectangle of that square.
  eng::Object& cell(const std::string& name, eng::Vec2 at, eng::Vec2 partMin = {0, 0}, eng::Vec2 partMax = {1, 1}) {
    eng::Object& o = make(name, at, eng::BodyType::Static);
    o.get<eng::Body>()->addBox(partMax - partMin, (partMin + partMax) * 0.5f);
    return o;
  }
  eng::Object& tank(const std::string& name, eng::Vec2 at, eng::Vec2 direction, float speed = 0.1f) {
    eng::Object& o = make(name, at, eng::BodyType::Dynamic);
    o.get<eng::Body>()->addBox({1.95f, 1.95f});
    auto& d = o.add<Driver>();
    d.direction = direction;
    d.speed = speed;
    return o;
  }
  eng::Object& bullet(const std::string& name, eng::Vec2 at, eng::Vec2 direction, float speed = 0.3f) {
    eng::Object& o = make(name, at, eng::BodyType::Dynamic);
    o.get<eng::Body>()->addBox({0.2f, 0.2f}, {}, true);
    auto& d = o.add<Driver>();
    d.direction = direction;
    d.speed = speed;
    d.snap = false;
    return o;
  }
  ContactLog& log(eng::Object& o, std::vector<std::string>& calls) {
    auto& l = o.add<ContactLog>();
    l.calls = &calls;
    return l;
  }
};

inline int count(const std::vector<std::string>& calls, const std::string& what) {
  int n = 0;
  for (const auto& c : calls) n += c == what;
  return n;
}

}  // namespace physicstest
