// A headless battle frame: stage 1 with four enemies driving and firing, bullets in flight,
// nothing drawn. Goals: at most 60 microseconds; at most 1.5 times the bare Box2D work of
// the same bodies per frame (50 steps a second over 60 frames), the cells standing still;
// and at most half of Box2D's work when it steps every one of those bodies in full (nothing
// static, nothing asleep), as a game that left the physics to Box2D would have it. Both
// references are built from the battle's own bodies and measured in the same run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "battle/GameControl.h"
#include "combat/Bullet.h"
#include "combat/Enemy.h"
#include "engine/physics/Body.h"

namespace {

// Each measured stretch starts on a fresh stage 1 with four enemies in, and lasts until the
// game is over or 20 seconds of play have passed.
constexpr int kStretch = 1200;

bool over() { return !GameControl::control || GameControl::control->isGameOver; }

void BM_BattleFrameHeadless(benchmark::State& state) {
  auto battle = std::make_unique<bench::Battle>(false);
  battle->fillField();
  int64_t frames = 0, enemies = 0, bullets = 0;
  int stretch = 0;
  for (auto _ : state) {
    battle->frame();
    enemies += battle->enemies();
    bullets += battle->bullets();
    ++frames;
    if (++stretch == kStretch || over()) {
      stretch = 0;
      state.PauseTiming();
      battle = std::make_unique<bench::Battle>(false, static_cast<uint64_t>(frames));
      battle->fillField();
      state.ResumeTiming();
    }
  }
  state.counters["enemies"] = static_cast<double>(enemies) / static_cast<double>(frames);
  state.counters["bullets"] = static_cast<double>(bullets) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrameHeadless)->Unit(benchmark::kMicrosecond);

// The same bodies in a bare Box2D world: the cells, the base, the border and the power-up
// stand; the tanks and bullets move at their speed along their direction, the tanks turning
// back every 60 steps and the bullets starting over every 40, so the field stays as full.
class BareWorld {
 public:
  // everyBodyMoves: every body dynamic and awake, the cells held in place by a velocity of 0.
  BareWorld(eng::Engine& engine, bool everyBodyMoves) : world_(b2Vec2(0, 0)) {
    for (eng::Object* o : engine.allObjects(true)) {
      const eng::Body* body = o->get<eng::Body>();
      if (!body || body->boxes.empty()) continue;
      b2BodyDef def;
      def.type = body->type == eng::BodyType::Static && !everyBodyMoves ? b2_staticBody : b2_dynamicBody;
      def.allowSleep = !everyBodyMoves;
      def.position.Set(o->position().x, o->position().y);
      def.fixedRotation = true;
      b2Body* b = world_.CreateBody(&def);
      for (const eng::BodyBox& box : body->boxes) {
        b2PolygonShape shape;
        shape.SetAsBox(box.size.x / 2, box.size.y / 2, b2Vec2(box.offset.x, box.offset.y), 0);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = box.trigger;
        fd.density = 1;
        fd.filter.categoryBits = body->category;
        fd.filter.maskBits = body->mask;
        b->CreateFixture(&fd);
      }
      b2Vec2 velocity(0, 0);
      if (const auto* enemy = o->get<Enemy>()) velocity.Set(enemy->input_x * enemy->MaxSpeed, enemy->input_y * enemy->MaxSpeed);
      if (const auto* bullet = o->get<Bullet>()) velocity.Set(bullet->input_x * bullet->speed, bullet->input_y * bullet->speed);
      if (def.type == b2_dynamicBody) movers_.push_back({b, def.position, (1 / kStep) * velocity, o->get<Bullet>() != nullptr});
    }
  }

  // One frame: the steps that 1/60 s of game time holds.
  void frame() {
    accumulator_ += 1.0 / 60.0;
    while (accumulator_ + 1e-9 >= kStep) {
      accumulator_ -= kStep;
      for (Mover& m : movers_) {
        if (m.bullet && steps_ % 40 == 0) m.body->SetTransform(m.start, 0);
        const float sign = !m.bullet && (steps_ / 60) % 2 ? -1.0f : 1.0f;
        m.body->SetLinearVelocity(sign * m.velocity);
      }
      world_.Step(kStep, 8, 3);
      ++steps_;
    }
  }
  int bodies() const { return world_.GetBodyCount(); }
  int movers() const { return static_cast<int>(movers_.size()); }

 private:
  static constexpr float kStep = 0.02f;
  struct Mover {
    b2Body* body;
    b2Vec2 start, velocity;
    bool bullet;
  };
  b2World world_;
  std::vector<Mover> movers_;
  double accumulator_ = 0;
  int64_t steps_ = 0;
};

void bareFrame(benchmark::State& state, bool everyBodyMoves) {
  bench::Battle battle(false);
  battle.fillField();
  // A moment with bullets in flight, as in the battle frames.
  for (int i = 0; i < 600 && battle.bullets() < 3; ++i) battle.frame();
  BareWorld world(battle.engine(), everyBodyMoves);
  for (auto _ : state) world.frame();
  state.counters["bodies"] = world.bodies();
  state.counters["movers"] = world.movers();
}

void BM_BattleFrameBareBox2D(benchmark::State& state) { bareFrame(state, false); }
BENCHMARK(BM_BattleFrameBareBox2D)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameBox2DInFull(benchmark::State& state) { bareFrame(state, true); }
BENCHMARK(BM_BattleFrameBox2DInFull)->Unit(benchmark::kMicrosecond);

}  // namespace
