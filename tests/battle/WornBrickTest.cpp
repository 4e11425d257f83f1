#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleScreen.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

constexpr float kHalf = 1.95f / 2;  // the tank's half width
constexpr float kGone = 0;          // no cell there

// Two rows of brick across the player's lane (columns 8 and 9): the near row, worn as each
// case has it, at y = -8, and a whole row behind it at y = -7. Steel under the spawn points
// keeps the enemies up there.
struct WornCase {
  const char* name;
  float left, right;               // "left_numpad" of the near row's cells at x = -5 and x = -4
  float stop;                      // where the tank driving up ends
  float nearAfter[2], farAfter[2]; // both rows after one shot from there
};

void PrintTo(const WornCase& c, std::ostream* os) { *os << c.name; }

class WornBrickTest : public ::testing::TestWithParam<WornCase> {
 protected:
  void play(const std::string& script, int frames) { battle.play(script, 1, frames); }
  eng::Object* brick(float x, float y) {
    for (eng::Object* c : battle.object("Battlefield/Generated Walls").children())
      if (c->nameContains("Wall") && !c->removing() && c->position().x == x && c->position().y == y) return c;
    return nullptr;
  }
  float numpad(float x, float y) {
    const eng::Object* c = brick(x, y);
    return c ? c->get<eng::Animator>()->getFloat("left_numpad") : kGone;
  }

  BattleScreen battle;
};

TEST_P(WornBrickTest, TanksAndBulletsMeetOnlyTheBrickLeft) {
  const WornCase& c = GetParam();
  std::vector<std::string> rows = emptyRows();
  rows[3] = std::string(26, 'Q');
  for (const int r : {19, 20}) rows[r][8] = rows[r][9] = 'o';
  battle.writeMap(5, rows);
  battle.start(5, {}, 480, 270);
  for (const auto& [x, value] : {std::pair{-5.0f, c.left}, std::pair{-4.0f, c.right}}) {
    eng::Object* cell = brick(x, -8);
    ASSERT_NE(cell, nullptr);
    if (value == kGone) battle.engine().remove(*cell);
    else cell->get<eng::Animator>()->setFloat("left_numpad", value);
  }

  play("1 press up\n90 release up\n", 100);
  eng::Object& tank = battle.object("Battlefield/Player");
  EXPECT_NEAR(tank.position().y, c.stop, eng::Body::kTouchGap);
  EXPECT_EQ(tank.position().x, -4);

  play("1 key G\n", 90);
  EXPECT_EQ(numpad(-5, -8), c.nearAfter[0]);
  EXPECT_EQ(numpad(-4, -8), c.nearAfter[1]);
  EXPECT_EQ(numpad(-5, -7), c.farAfter[0]);
  EXPECT_EQ(numpad(-4, -7), c.farAfter[1]);
}

// A part left along the bottom of the near row stops the tank where a whole cell would; with
// only the top left it drives half a cell further in, and fires from inside the near row's
// squares. A bullet meets what stands in its own width (the middle of the lane); what stands
// only at the lane's sides lets it through to the row behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, WornBrickTest,
    ::testing::Values(WornCase{"Whole", 5, 5, -8 - kHalf, {8, 8}, {5, 5}},
                      WornCase{"TopHalves", 8, 8, -7.5f - kHalf, {kGone, kGone}, {5, 5}},
                      WornCase{"BottomHalves", 2, 2, -8 - kHalf, {kGone, kGone}, {5, 5}},
                      WornCase{"OuterHalves", 4, 6, -8 - kHalf, {4, 6}, {8, 8}},
                      WornCase{"OuterTopQuarters", 7, 9, -7.5f - kHalf, {7, 9}, {8, 8}},
                      WornCase{"InnerBottomQuarters", 3, 1, -8 - kHalf, {kGone, kGone}, {5, 5}},
                      WornCase{"OneTopHalfLeft", kGone, 8, -7.5f - kHalf, {kGone, kGone}, {5, 5}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
