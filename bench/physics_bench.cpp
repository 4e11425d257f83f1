// One physics step of a battlefield: 300 static cells, 5 tanks driving, 10 bullets in flight,
// contacts delivered; beside it the bare Box2D step of the same bodies moved by velocities.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.02f;
// Distances per step, not per second: divided by kStep they give 5 and 15 units a second.
constexpr float kTankSpeed = 0.1f, kBulletSpeed = 0.3f;
constexpr int kTankTurn = 60, kBulletLife = 40;  // steps

struct Mover {
  b2Vec2 start, dir;
};

// The same field for both: 300 cells at random places off the movers' starting lanes.
struct Battlefield {
  std::vector<b2Vec2> cells;
  std::vector<Mover> tanks, bullets;
  Battlefield() {
    // Tanks start at x = -10, -5, 0, 5 and 10, the odd ones heading down first. At 0.1 a step, a
    // leg of 60 steps covers 6 units.
    for (int i = 0; i < 5; ++i) tanks.push_back({{-10.0f + 5 * i, -12}, {0, i % 2 ? -1.0f : 1.0f}});
    for (int i = 0; i < 10; ++i) bullets.push_back({{-12.5f, -11.5f + 2.5f * i}, {1, 0}});
    // The fixed seed gives both benchmarks the same cells, so their timings can be compared.
    std::mt19937 random(7);
    std::set<std::pair<int, int>> used;
    while (cells.size() < 300) {
      const int x = int(random() % 26) - 13, y = int(random() % 26) - 13;
      // A cell's place is its lower left corner. For the tank at x = 0 the columns at -1 and 0 are
      // left out, which clears -1 to 1 for its half width of 0.975. That leaves 16 columns by 23
      // rows, 368 places, enough for the loop to reach 300.
      if (y <= -11 || (x + 13) % 5 == 3 || (x + 13) % 5 == 2) continue;  // keep starts and lanes clear
      if (used.insert({x, y}).second) cells.push_back({float(x), float(y)});
    }
  }
  // Steps 0 to 59 go along dir and 60 to 119 against it, so an unhindered tank is back at its
  // start after 120 steps.
  static b2Vec2 dirAt(const Mover& m, int step) { return (step / kTankTurn) % 2 ? -m.dir : m.dir; }
};

// Box2D calls this when two fixtures start to touch, sensors included, not on each step they stay
// in contact.
struct CountBegins : b2ContactListener {
  int64_t begins = 0;
  void BeginContact(b2Contact*) override { ++begins; }
};

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
  const Battlefield field;
  b2World world(b2Vec2(0, 0));
  CountBegins listener;
  world.SetContactListener(&listener);
  // half is half a side, while make in the engine benchmark takes the full side: 0.975 here
  // matches 1.95 there.
  auto box = [&](b2BodyType type, b2Vec2 at, float half, b2Vec2 centre, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.fixedRotation = true;
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(half, half, centre, 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.density = 1;
    b->CreateFixture(&fd);
    return b;
  };
  for (b2Vec2 c : field.cells) box(b2_staticBody, c, 0.5f, {0.5f, 0.5f}, false);
  std::vector<b2Body*> tanks, bullets;
  for (const Mover& m : field.tanks) tanks.push_back(box(b2_dynamicBody, m.start, 0.975f, {0, 0}, false));
  // Sensors report overlaps but get no collision response, so bullets fly on through cells and
  // tanks.
  for (const Mover& m : field.bullets) bullets.push_back(box(b2_dynamicBody, m.start, 0.1f, {0, 0}, true));

  int step = 0;
  for (auto _ : state) {
    // Velocities are set anew before each step because solving contacts can change them.
    for (size_t i = 0; i < tanks.size(); ++i)
      tanks[i]->SetLinearVelocity((kTankSpeed / kStep) * Battlefield::dirAt(field.tanks[i], step));
    for (size_t i = 0; i < bullets.size(); ++i) {
      // In 40 steps a bullet goes 12 units, from x = -12.5 to -0.5, and then starts over.
      if (step % kBulletLife == 0) bullets[i]->SetTransform(field.bullets[i].start, 0);
      bullets[i]->SetLinearVelocity((kBulletSpeed / kStep) * field.bullets[i].dir);
    }
    world.Step(kStep, 8, 3);
    ++step;
  }
  state.counters["contacts/step"] = benchmark::Counter(double(listener.begins) / double(step));
}
BENCHMARK(BM_PhysicsStepBareBox2D);

struct Hits : eng::Behaviour<Hits> {
  // Must point at a live counter before the first contact arrives, since both handlers write
  // through it.
  int64_t* count = nullptr;
  void onTriggerEnter(eng::Object&) override { ++*count; }
  void onCollisionEnter(eng::Object&) override { ++*count; }
};

void BM_PhysicsStepEngine(benchmark::State& state) {
  const Battlefield field;
  eng::Engine engine(eng::Services::forTests());
  eng::installSimulation(engine, eng::MediaOptions{});
  auto& world = *engine.system<eng::PhysicsWorld>();
  int64_t delivered = 0;
  auto make = [&](const char* name, b2Vec2 at, eng::BodyType type, float size, eng::Vec2 offset, bool trigger) -> eng::Object& {
    eng::Object& o = engine.create(name);
    o.setPosition({at.x, at.y, 0});
    auto& b = o.add<eng::Body>();
    b.type = type;
    b.addBox({size, size}, offset, trigger);
    return o;
  };
  for (b2Vec2 c : field.cells) make("Wall", c, eng::BodyType::Static, 1, {0.5f, 0.5f}, false);
  std::vector<eng::Object*> tanks, bullets;
  for (const Mover& m : field.tanks) {
    tanks.push_back(&make("Tank", m.start, eng::BodyType::Dynamic, 1.95f, {}, false));
    tanks.back()->add<Hits>().count = &delivered;
  }
  for (const Mover& m : field.bullets) {
    bullets.push_back(&make("Bullet", m.start, eng::BodyType::Dynamic, 0.2f, {}, true));
    bullets.back()->add<Hits>().count = &delivered;
  }

  int step = 0;
  for (auto _ : state) {
    // What happens before the components' fixedUpdate: bullets back to their starts.
    if (step % kBulletLife == 0)
      for (size_t i = 0; i < bullets.size(); ++i) bullets[i]->setPosition({field.bullets[i].start.x, field.bullets[i].start.y, 0});
    world.physicsStepBegin();
    // The tanks' and bullets' fixedUpdate.
    for (size_t i = 0; i < tanks.size(); ++i) {
      const b2Vec2 d = Battlefield::dirAt(field.tanks[i], step);
      // Movement here is by position, one step's distance at a time, where the bare benchmark sets
      // a velocity.
      eng::Vec3 p = tanks[i]->position();
      p.x += kTankSpeed * d.x;
      p.y += kTankSpeed * d.y;
      // Tanks drive along y, so d.x is zero and x snaps to a whole number every step: a tank
      // nudged to -9.98 returns to -10. Its y keeps the fractions.
      if (d.x == 0) p.x = eng::roundHalfEven(p.x);
      if (d.y == 0) p.y = eng::roundHalfEven(p.y);
      tanks[i]->setPosition(p);
    }
    for (size_t i = 0; i < bullets.size(); ++i) {
      eng::Vec3 p = bullets[i]->position();
      p.x += kBulletSpeed * field.bullets[i].dir.x;
      bullets[i]->setPosition(p);
    }
    world.physicsStep(kStep);
    ++step;
  }
  state.counters["contacts/step"] = benchmark::Counter(double(delivered) / 2 / double(step));
}
BENCHMARK(BM_PhysicsStepEngine);

}  // namespace
