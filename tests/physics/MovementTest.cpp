#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"

using physicstest::count;
using physicstest::Driver;
using physicstest::Field;

namespace {

// Distance from the tank's box (1.95 wide, centred) to the wall face it drives at.
float gapAhead(const eng::Object& tank, eng::Vec2 dir, float wallFace) {
  const eng::Vec2 p = tank.position().xy();
  const float along = dir.x != 0 ? p.x * dir.x : p.y * dir.y;
  return wallFace * (dir.x != 0 ? dir.x : dir.y) - (along + 0.975f);
}

struct Approach {
  const char* name;
  eng::Vec2 start, dir;
  eng::Vec2 cell;                        // the wall cell
  eng::Vec2 partMin{0, 0}, partMax{1, 1};  // its standing part
  float face;                            // the world coordinate of the face met
};
void PrintTo(const Approach& c, std::ostream* os) { *os << c.name; }

class StopsFlush : public ::testing::TestWithParam<Approach> {};

TEST_P(StopsFlush, AtTheWallAndStaysThere) {
  const Approach& a = GetParam();
  Field f;
  f.cell("Wall", a.cell, a.partMin, a.partMax);
  eng::Object& tank = f.tank("Tank", a.start, a.dir);
  f.steps(60);
  const float gap = gapAhead(tank, a.dir, a.face);
  EXPECT_GE(gap, 0.0f) << "sank in";
  EXPECT_LE(gap, 0.01f) << "not flush";
  const eng::Vec3 rest = tank.position();
  for (int i = 0; i < 100; ++i) {
    f.steps(1);
    ASSERT_EQ(tank.position(), rest) << "moved at step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, StopsFlush,
    ::testing::Values(Approach{"Right", {0, 0}, {1, 0}, {3, -1}, {0, 0}, {1, 1}, 3},
                      Approach{"Left", {0, 0}, {-1, 0}, {-4, 0}, {0, 0}, {1, 1}, -3},
                      Approach{"Up", {0, 0}, {0, 1}, {0, 3}, {0, 0}, {1, 1}, 3},
                      Approach{"Down", {0, 0}, {0, -1}, {-1, -4}, {0, 0}, {1, 1}, -3},
                      // The right half of a brick is met half a cell further on.
                      Approach{"RightHalfBrick", {0, 0}, {1, 0}, {3, 0}, {0.5f, 0}, {1, 1}, 3.5f},
                      Approach{"TopQuarterFromBelow", {0, 0}, {0, 1}, {0, 2}, {0, 0.5f}, {0.5f, 1}, 2.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Physics, TanksDrivingIntoEachOtherBothStopAndNeitherIsPushed) {
  Field f;
  std::vector<std::string> calls;
  eng::Object& a = f.tank("A", {0, 0}, {1, 0});
  eng::Object& b = f.tank("B", {5, 0}, {-1, 0});
  f.log(a, calls);
  f.log(b, calls);
  float lastA = 0, lastB = 5;
  for (int i = 0; i < 150; ++i) {
    f.steps(1);
    ASSERT_GE(a.position().x, lastA) << "A pushed back";
    ASSERT_LE(b.position().x, lastB) << "B pushed back";
    lastA = a.position().x;
    lastB = b.position().x;
  }
  const float gap = (b.position().x - 0.975f) - (a.position().x + 0.975f);
  EXPECT_GE(gap, 0.0f);
  EXPECT_LE(gap, 0.01f);
  EXPECT_EQ(a.position().y, 0.0f);
  EXPECT_EQ(b.position().y, 0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"A|B", "B|A"})) << "one collision beginning, to both";
}

TEST(Physics, ATankAgainstAHalfBrickSlidesAlongItWhenTheTurnWouldSnapItIn) {
  // Stopped against the right half of a brick at x 5.5 the tank's centre is near 4.52; turning
  // up rounds x to 5, which the brick forbids: the tank keeps its x and drives up past it.
  Field f;
  f.cell("Wall", {5, 0}, {0.5f, 0}, {1, 1});
  eng::Object& tank = f.tank("Tank", {2, 0}, {1, 0});
  f.steps(40);
  const float stoppedX = tank.position().x;
  EXPECT_NEAR(stoppedX, 5.5f - 0.975f, 0.01f);
  tank.get<Driver>()->direction = {0, 1};
  f.steps(5);
  EXPECT_EQ(tank.position().x, stoppedX);
  EXPECT_NEAR(tank.position().y, 0.5f, 1e-4f);
  // Clear of the brick, the next step's rounding puts it on the grid line.
  f.steps(20);
  EXPECT_EQ(tank.position().x, 5.0f);
}

TEST(Physics, PlacementsOutsideThePhysicsStepAreNotStopped) {
  // A respawn puts the tank on the other side of a wall: that is a placement, not a drive.
  Field f;
  f.cell("Wall", {2, -1});
  eng::Object& tank = f.tank("Tank", {0, 0}, {0, 0});
  f.steps(2);
  tank.setPosition({6, 0, 0});
  f.steps(2);
  EXPECT_EQ(tank.position(), (eng::Vec3{6, 0, 0}));
}

TEST(Physics, KinematicBodiesGoThroughSolidsAndStillTouchThem) {
  Field f;
  std::vector<std::string> calls;
  f.log(f.cell("Wall", {2, -1}), calls);
  eng::Object& mover = f.make("Mover", {0, 0}, eng::BodyType::Kinematic);
  mover.get<eng::Body>()->addBox({1, 1});
  mover.add<Driver>().direction = {1, 0};
  f.steps(60);
  EXPECT_NEAR(mover.position().x, 6.0f, 1e-3f);
  EXPECT_EQ(count(calls, "Wall|Mover"), 1);
}

TEST(Physics, RemovingOrHidingAnObjectTakesItsBodyOut) {
  Field f;
  // The objects the world lists for its bodies, by name.
  auto listed = [&] {
    std::vector<eng::Object*> objects;
    f.world().bodyObjects(objects);
    std::vector<std::string> names;
    for (const eng::Object* o : objects) names.push_back(o->name());
    std::sort(names.begin(), names.end());
    return names;
  };
  eng::Object& folder = f.engine.create("Folder");
  eng::Object& wall = f.cell("Wall", {2, -1});
  wall.setParent(&folder);
  eng::Object& tank = f.tank("Tank", {0, 0}, {1, 0});
  EXPECT_EQ(listed(), (std::vector<std::string>{"Tank", "Wall"})) << "bodies waiting for the step are listed";
  f.steps(1);
  EXPECT_EQ(f.world().bodyCount(), 2);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Tank", "Wall"}));

  wall.setActive(false);
  EXPECT_EQ(f.world().bodyCount(), 1);
  EXPECT_EQ(listed(), std::vector<std::string>{"Tank"});
  f.steps(40);
  EXPECT_GT(tank.position().x, 3.0f) << "a hidden wall stops nothing";

  wall.setActive(true);
  tank.setPosition({0, 0, 0});
  f.steps(40);
  EXPECT_NEAR(tank.position().x, 2.0f - 0.975f, 0.01f);

  f.engine.remove(folder);
  EXPECT_EQ(f.world().bodyCount(), 1);
  EXPECT_EQ(listed(), std::vector<std::string>{"Tank"}) << "nor one on its way out";
  f.steps(40);
  EXPECT_GT(tank.position().x, 3.0f);
}

}  // namespace
