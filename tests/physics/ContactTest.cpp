/*
 * Checks who is told of a contact, in what order and how often, by stepping small fields and
 * comparing the lines that the log components write. The logs of one test share a single list, so
 * it shows the order across objects as well as within one. Some handlers remove objects or add
 * lines while contacts are still being handed out, which tests the dispatch in the middle of its
 * work.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using physicstest::count;
using physicstest::Driver;
using physicstest::Field;

namespace {

TEST(Contacts, ATriggerBeginningReachesEveryComponentOfBothObjectsOncePerBeginning) {
  Field f;
  std::vector<std::string> calls;
  eng::Object& pickup = f.make("PowerUp", {3, 0}, eng::BodyType::Static);
  pickup.get<eng::Body>()->addBox({1, 1}, {}, true);
  f.log(pickup, calls);
  f.log(pickup, calls);
  eng::Object& tank = f.tank("Tank", {0, 0}, {1, 0});
  f.log(tank, calls);
  f.log(tank, calls);

  // At 0.1 a step the tank goes from 0 to 6. The two boxes overlap while its centre is between
  // 1.525 and 4.475, so it ends well clear and the way back is a new contact.
  f.steps(60);  // drives over it and beyond
  EXPECT_EQ(calls, (std::vector<std::string>{"PowerUp>Tank", "PowerUp>Tank", "Tank>PowerUp", "Tank>PowerUp"}));
  EXPECT_GT(tank.position().x, 5.0f) << "a trigger stops nothing";

  calls.clear();
  tank.get<Driver>()->direction = {-1, 0};
  f.steps(60);  // and back over it: a second beginning
  EXPECT_EQ(count(calls, "PowerUp>Tank"), 2);
  EXPECT_EQ(count(calls, "Tank>PowerUp"), 2);
}

TEST(Contacts, BeginningsInOneStepComeOneAtATimeInTheOrderTheBodiesWereMade) {
  // A bullet lands on three cells at once; each handler sees what the ones before it did.
  Field f;
  std::vector<std::string> calls;
  for (const char* name : {"C1", "C2", "C3"}) f.log(f.cell(name, {0, 0}), calls);
  eng::Object& bullet = f.make("Bullet", {0.5f, 0.5f}, eng::BodyType::Dynamic);
  bullet.get<eng::Body>()->addBox({0.2f, 0.2f}, {}, true);
  int seen = 0;
  auto& l = f.log(bullet, calls);
  // The log writes its own line before it calls this, so each number follows the bullet's line.
  // The numbers falling between the cells show that one pair is finished on both sides before the
  // next begins.
  l.onContact = [&](eng::Object&, eng::Object&) { calls.push_back("seen " + std::to_string(++seen)); };
  f.steps(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"C1>Bullet", "Bullet>C1", "seen 1", "C2>Bullet", "Bullet>C2", "seen 2",
                                             "C3>Bullet", "Bullet>C3", "seen 3"}));
}

TEST(Contacts, AnObjectRemovedWhileContactsAreHandledGetsNoFurtherCalls) {
  Field f;
  std::vector<std::string> calls;
  eng::Object& wall1 = f.cell("Wall1", {2, -1});
  eng::Object& wall2 = f.cell("Wall2", {2, 0});
  f.log(wall1, calls);
  f.log(wall2, calls);
  eng::Object& bullet = f.make("Bullet", {2, 0}, eng::BodyType::Dynamic);
  // The box reaches from -0.1 to 0.1 in y, while the cells meet at 0, so both contacts begin in
  // the same step.
  bullet.get<eng::Body>()->addBox({0.2f, 0.2f}, {}, true);  // across both cells
  auto& first = f.log(bullet, calls);
  f.log(bullet, calls);  // a second component, after the one that removes the bullet
  // Removal in the first contact has to silence three calls: the bullet's second log, the second
  // wall's log and the bullet's own call for that wall.
  first.onContact = [&](eng::Object& self, eng::Object&) { f.engine.remove(self); };

  f.steps(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Wall1>Bullet", "Bullet>Wall1"}));
  EXPECT_EQ(f.world().bodyCount(), 2) << "its body left with it";
  f.steps(5);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(Contacts, ARemovedOtherObjectEndsTheContactForBothSides) {
  // The first bullet's handler removes both bullets, as two bullets meeting do.
  Field f;
  std::vector<std::string> calls;
  eng::Object& a = f.bullet("BulletA", {0, 0}, {1, 0});
  // The boxes start 0.8 apart and close at 0.6 a step, so they meet in the second step.
  eng::Object& b = f.bullet("BulletB", {1, 0}, {-1, 0});
  // This handler runs first because A was made first; with both bullets removed, B's log must not
  // be called even for the contact that is being handled.
  f.log(a, calls).onContact = [&](eng::Object& self, eng::Object& other) {
    f.engine.remove(other);
    f.engine.remove(self);
  };
  f.log(b, calls);
  f.steps(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"BulletA>BulletB"}));
}

TEST(Contacts, SolidsMeetingAreCollisionsAndFilteredBoxesNeverMeet) {
  Field f;
  std::vector<std::string> calls;
  constexpr uint16_t kWater = 0x2, kBullets = 0x4;
  eng::Object& water = f.cell("Water", {3, -1});
  water.get<eng::Body>()->category = kWater;
  f.log(water, calls);
  // The bullet flies over the water's row, through the tank that fired it.
  eng::Object& bullet = f.bullet("Bullet", {0, -0.5f}, {1, 0});
  // Each pair is ruled out from one side only: the bullet's mask leaves out water, and the tank's
  // mask leaves out bullets. One refusal is enough. The cast is needed because the complement of a
  // 16-bit value is an int.
  bullet.get<eng::Body>()->mask = static_cast<uint16_t>(~kWater);
  bullet.get<eng::Body>()->category = kBullets;
  eng::Object& tank = f.tank("Tank", {0, 0}, {1, 0});
  tank.get<eng::Body>()->mask = static_cast<uint16_t>(~kBullets);
  f.log(tank, calls);
  f.steps(40);
  EXPECT_GT(bullet.position().x, 6.0f);
  // The water's face is at x 3 and the tank reaches 0.975 ahead of its centre, so it stops near
  // 2.025.
  EXPECT_NEAR(tank.position().x, 3.0f - 0.975f, 0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Water|Tank", "Tank|Water"}));
}

TEST(Contacts, HiddenObjectsGetNoneAndTouchAnewWhenShown) {
  Field f;
  std::vector<std::string> calls;
  eng::Object& zone = f.make("Zone", {0, 0}, eng::BodyType::Static);
  zone.get<eng::Body>()->addBox({4, 4}, {}, true);
  f.log(zone, calls);
  eng::Object& tank = f.tank("Tank", {0, 0}, {0, 0});
  f.log(tank, calls);
  tank.setActive(false);
  f.steps(3);
  EXPECT_TRUE(calls.empty());
  tank.setActive(true);
  f.steps(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Zone>Tank", "Tank>Zone"}));
}

TEST(Contacts, AStaticBodyFollowsItsObject) {
  // The power-up is shown at a new place: it touches the tank standing there.
  Field f;
  std::vector<std::string> calls;
  eng::Object& pickup = f.make("PowerUp", {-8, -8}, eng::BodyType::Static);
  pickup.get<eng::Body>()->addBox({1, 1}, {}, true);
  f.log(pickup, calls);
  // This tank has no log, so the one line expected below is the power-up's.
  f.tank("Tank", {4, 4}, {0, 0});
  f.steps(2);
  EXPECT_TRUE(calls.empty());
  pickup.setPosition({4, 4, 0});
  f.steps(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"PowerUp>Tank"}));
}

}  // namespace
