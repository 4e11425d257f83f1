#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "combat/PlayerMovement.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/ui/RectLayout.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

// The tank's half width: its box is just under two cells.
constexpr float kHalf = 1.95f / 2;

class DrivingTest : public ::testing::Test {
 protected:
  // Runs the battle for frames under an input script, as the runner does.
  void play(const std::string& script, int frames) { battle.play(script, 1, frames); }
  // A small screen: the drawing of every frame is not what these runs look at.
  void start(int stage, const std::function<void(Settings&)>& before = {}) { battle.start(stage, before, 480, 270); }
  eng::Object& tank() { return battle.object("Battlefield/Player"); }

  BattleScreen battle;
};

// Where a tank driving up from the start stops on a map: under the first brick, steel or
// water in its lane (columns 8 and 9), or under the field's top edge.
float stopGoingUp(const std::vector<std::string>& rows) {
  for (int r = 23; r >= 0; --r)
    for (const int c : {8, 9})
      if (std::string("oQw").find(rows[r][c]) != std::string::npos) return static_cast<float>(12 - r) - kHalf;
  return 13 - kHalf;
}

TEST_F(DrivingTest, OnTheFirstStageTheTankDrivesUpToTheFirstWallInItsLaneAndStopsFlush) {
  std::vector<std::string> map1;
  std::ifstream in(std::filesystem::path(BRASTOVEL_ASSETS_DIR) / "maps" / "map1.txt");
  for (std::string line; map1.size() < 26 && std::getline(in, line);) map1.push_back(line);
  ASSERT_EQ(map1.size(), 26u);
  const float stop = stopGoingUp(map1);
  // 12 frames a unit, and a second more to stand against it.
  const int frames = 60 + static_cast<int>((stop + 12) * 12);

  // The keys drive with either on-screen control chosen.
  for (const bool joystick : {false, true}) {
    SCOPED_TRACE(joystick ? "joystick" : "control pad");
    start(1, [&](Settings& s) { s.IsJoystick = joystick; });
    ASSERT_EQ(tank().position(), (eng::Vec3{-4, -12, 0}));
    play("1 press up\n", frames);
    const eng::Vec3 p = tank().position();
    EXPECT_EQ(p.x, -4);
    EXPECT_LT(p.y, stop);
    EXPECT_GT(p.y, stop - eng::Body::kTouchGap);
    EXPECT_TRUE(tank().get<eng::Animator>()->getBool("isMoving"));  // still pushing
    EXPECT_EQ(tank().get<eng::Animator>()->getFloat("input_y"), 1);
    EXPECT_TRUE(battle.log().lines().empty()) << battle.log().lines().front();
  }
}

struct StopCase {
  const char* name;
  int row;  // a row of two cells of `cell` in the tank's lane; -1: none
  char cell;
  const char* script;
  float expected;  // the coordinate along the way where the tank ends
  bool alongX;
};

TEST_F(DrivingTest, WallsWaterTheBaseAndTheEdgeStopTheTankBushAndIceDoNot) {
  const StopCase cases[] = {
      {"brick", 22, 'o', "1 press up\n", -10 - kHalf, false},
      {"steel", 22, 'Q', "1 press up\n", -10 - kHalf, false},
      {"water", 20, 'w', "1 press up\n", -8 - kHalf, false},
      {"bush", 20, 'b', "1 press up\n", -2, false},  // 100 steps of 0.1 from -12
      {"ice", 20, 'i', "1 press up\n", -2, false},
      {"the base", -1, '.', "1 press right\n", -1 - kHalf, true},
      {"the field's edge, left", -1, '.', "1 press left\n", -13 + kHalf, true},
      {"the field's edge, below", -1, '.', "1 press down\n", -13 + kHalf, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = emptyRows();
    if (c.row >= 0) rows[c.row][8] = rows[c.row][9] = c.cell;
    battle.writeMap(5, rows);
    start(5);
    play(c.script, 120);
    const eng::Vec3 p = tank().position();
    const float along = c.alongX ? p.x : p.y;
    EXPECT_NEAR(along, c.expected, eng::Body::kTouchGap);
    EXPECT_EQ(c.alongX ? p.y : p.x, c.alongX ? -12 : -4);
  }
}

TEST_F(DrivingTest, APadButtonDrivesWhileHeldAndTheJoystickInItsMode) {
  battle.writeMap(5, emptyRows());
  start(5);
  battle.frames(1);
  const eng::Vec2 at = battle.component<eng::RectLayout>("Canvas/ControlPad/Left").pixelRect().centre();
  battle.engine().input().pointer({eng::PointerEvent::Phase::Down, 7, at.x, at.y});
  play("", 30);
  EXPECT_LT(tank().position().x, -5);
  EXPECT_EQ(tank().get<eng::Animator>()->getFloat("input_x"), -1);
  battle.engine().input().pointer({eng::PointerEvent::Phase::Up, 7, at.x, at.y});
  battle.frames(1);
  const float x = tank().position().x;
  play("", 30);
  EXPECT_EQ(tank().position().x, x);
  EXPECT_FALSE(tank().get<eng::Animator>()->getBool("isMoving"));

  start(5, [](Settings& s) { s.IsJoystick = true; });
  play("1 joystick 0.1 0.8\n", 30);
  EXPECT_GT(tank().position().y, -10);
  EXPECT_EQ(tank().position().x, -4);
}

}  // namespace
