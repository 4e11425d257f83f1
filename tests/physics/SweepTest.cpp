/*
 * Fires a bullet at one obstacle per case and checks that the contact is reported exactly once and
 * before the bullet has left the obstacle behind, even when a single step is longer than the
 * obstacle is deep.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using physicstest::Field;

namespace {

struct Shot {
  const char* name;
  float speed;         // units per step
  bool tank;           // the obstacle: a tank centred at (4, 0.5), else a cell at (3, 0)
  eng::Vec2 partMin{0, 0}, partMax{1, 1};  // the cell's standing part
  float farFace;       // x of the obstacle's far side
};
void PrintTo(const Shot& c, std::ostream* os) { *os << c.name; }

class FastBullet : public ::testing::TestWithParam<Shot> {};

TEST_P(FastBullet, TouchesWhatIsInItsWayInsteadOfPassingThrough) {
  const Shot& s = GetParam();
  Field f;
  eng::Object& obstacle = s.tank ? f.tank("Tank", {4, 0.5f}, {0, 0}) : f.cell("Wall", {3, 0}, s.partMin, s.partMax);
  // At 1.3 a step the bullet would stand at 2.6 and then 3.9, never overlapping a half brick from
  // 3 to 3.5, so comparing end positions alone would miss it.
  eng::Object& bullet = f.bullet("Bullet", {0, 0.5f}, {1, 0}, s.speed);
  std::vector<std::string> calls;
  float hitAt = 0;
  f.log(bullet, calls).onContact = [&](eng::Object& self, eng::Object&) { hitAt = self.position().x; };
  f.steps(20);
  ASSERT_EQ(calls, (std::vector<std::string>{"Bullet>" + obstacle.name()}));
  // The box is 0.2 wide, so this is the bullet's rear edge at the moment of the call.
  EXPECT_LT(hitAt - 0.1f, s.farFace + eng::Body::kTouchGap) << "reported only once past the obstacle";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, FastBullet,
    ::testing::Values(Shot{"OneCellWall", 0.3f, false, {0, 0}, {1, 1}, 4},
                      Shot{"HalfBrick", 0.3f, false, {0, 0}, {0.5f, 1}, 3.5f},
                      Shot{"QuarterBrick", 0.3f, false, {0.5f, 0.5f}, {1, 1}, 4},
                      Shot{"Tank", 0.3f, true, {}, {}, 4.975f},
                      Shot{"HalfBrickFasterThanItIsDeep", 1.3f, false, {0, 0}, {0.5f, 1}, 3.5f},
                      Shot{"TankFasterThanItIsWide", 6.0f, true, {}, {}, 4.975f}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
