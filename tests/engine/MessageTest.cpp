/*
 * Checks messages sent by name: a component ties names to methods in declareMessages, and send
 * calls each match on the object whose argument type fits. The receivers keep what arrives in
 * fields, which the tests read afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

template <class T>
struct Box {
  std::vector<T> args;
};

struct Gun : eng::Behaviour<Gun> {
  int shots = 0;
  bool templ = false;
  int lives = 3;
  float speed = 0;
  eng::ObjectRef shooter;
  eng::TemplateRef bullet;
  static void declareMessages(eng::Messages<Gun>& m) {
    m.on("Fire", &Gun::Fire)
        .on("SetIsTemplate", &Gun::SetIsTemplate)
        .on("SetSpeed", &Gun::SetSpeed)
        .on("SetShooterTank", &Gun::SetShooterTank)
        .on("SetBullet", &Gun::SetBullet)
        .on("GetLives", &Gun::GetLives);
  }
  void Fire() { ++shots; }
  void SetIsTemplate(bool v) { templ = v; }
  void SetSpeed(float v) { speed = v; }
  void SetShooterTank(eng::ObjectRef t) { shooter = t; }
  void SetBullet(eng::TemplateRef t) { bullet = t; }
  // The answer travels in the caller's box, which is taken by reference.
  void GetLives(Box<int>& box) { box.args = {lives}; }
};

struct Counter : eng::Behaviour<Counter> {
  int fired = 0;
  static void declareMessages(eng::Messages<Counter>& m) { m.on("Fire", &Counter::Fire); }
  void Fire() { ++fired; }
};

// Declares no messages; a send to its object must pass it over without disturbing the others.
struct Mute : eng::Behaviour<Mute> {};

TEST(Messages, ReachEveryComponentThatDeclaresTheOperation) {
  eng::Engine engine(eng::Services::forTests());
  auto& tank = engine.create("Tank");
  auto& gun = tank.add<Gun>();
  auto& counter = tank.add<Counter>();
  tank.add<Mute>();
  auto& other = engine.create("Other");

  tank.send("Fire");
  tank.send("SetIsTemplate", true);
  tank.send("SetSpeed", 2.5f);
  tank.send("SetShooterTank", eng::ObjectRef(other));
  // The same ordinary object serves here as both shooter and template.
  tank.send("SetBullet", eng::TemplateRef(other));
  EXPECT_EQ(gun.shots, 1);
  EXPECT_EQ(counter.fired, 1);
  EXPECT_TRUE(gun.templ);
  EXPECT_EQ(gun.speed, 2.5f);
  EXPECT_EQ(gun.shooter.get(), &other);
  EXPECT_EQ(gun.bullet.get(), &other);
}

TEST(Messages, UnhandledOrMismatchedMessagesChangeNothing) {
  eng::Engine engine(eng::Services::forTests());
  auto& tank = engine.create("Tank");
  auto& gun = tank.add<Gun>();
  tank.send("NobodyKnowsThis", 5);
  // Nothing is converted: 1 isn't taken as true, nor is the extra argument to Fire below dropped.
  tank.send("SetIsTemplate", 1);  // an integer where a boolean is expected
  tank.send("Fire", true);        // an argument where none is expected
  EXPECT_FALSE(gun.templ);
  EXPECT_EQ(gun.shots, 0);
  auto& log = static_cast<eng::MemoryLog&>(engine.log());
  // One line for each of the two mismatches; the name nobody declares isn't counted among them.
  EXPECT_EQ(log.count("carries an argument of another kind"), 2);
}

TEST(Messages, AnswerComesBackThroughABox) {
  eng::Engine engine(eng::Services::forTests());
  auto& tank = engine.create("Tank");
  tank.add<Gun>().lives = 2;
  Box<int> box;
  // Wraps the test's own box, so the handler's change is seen here: lives is 2, so args becomes
  // {2}.
  tank.send("GetLives", eng::box(box));
  ASSERT_EQ(box.args.size(), 1u);
  EXPECT_EQ(box.args[0], 2);
  Box<bool> wrong;
  tank.send("GetLives", eng::box(wrong));  // a box of another element type is not answered
  EXPECT_TRUE(wrong.args.empty());
}

}  // namespace
