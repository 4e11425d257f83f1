// The fortress power-up in the battle: the base's wall turns steel, blinks, and ends as the
// stage's map has it, whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/GameControl.h"
#include "battlefield/BrickBody.h"
#include "battlefield/MapCheck.h"
#include "battlefield/PowerUpKinds.h"
#include "engine/anim/Animator.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

// The base's wall, row 23 from column 11 to 14, then rows 24 and 25 at columns 11 and 14.
const std::vector<std::pair<int, int>> kWall{{11, 23}, {12, 23}, {13, 23}, {14, 23},
                                             {11, 24}, {14, 24}, {11, 25}, {14, 25}};

class FortressTest : public ::testing::Test {
 protected:
  // The enemies shut in behind steel at the top, so that no shot of theirs reaches the base.
  void start(const std::string& wall) {
    std::vector<std::string> rows = emptyRows();
    rows[2] = std::string(26, 'Q');
    for (size_t i = 0; i < kWall.size(); ++i) rows[kWall[i].second][kWall[i].first] = wall[i];
    battle.writeMap(5, rows);
    battle.start(5, {}, 480, 270);
    battle.frames(2);
  }
  eng::Object* cellAt(int c, int r) {
    eng::Object* found = nullptr;
    for (eng::Object* cell : battle.object("Battlefield/Generated Walls").children()) {
      if (cell->removing()) continue;
      const eng::Vec3 p = cell->position();
      if (p.x == static_cast<float>(c - 13) && p.y == static_cast<float>(12 - r)) {
        EXPECT_EQ(found, nullptr) << "one cell at " << c << "," << r;
        found = cell;
      }
    }
    return found;
  }
  // The wall as map characters, in kWall's order; a brick shot at shows as 'x'.
  std::string wall() {
    std::string s;
    for (const auto& [c, r] : kWall) {
      const eng::Object* cell = cellAt(c, r);
      if (!cell) s += '.';
      else if (cell->nameContains("Iron")) s += 'Q';
      else if (cell->nameContains("Wall"))
        s += BrickBody::worn(cell->get<eng::Animator>()->getFloat("left_numpad")) ? 'x' : 'o';
      else s += '?';
    }
    return s;
  }
  void takeFortress() {
    eng::Object& power = battle.object("Battlefield/PowerUp");
    power.send("ShowPowerUp", int32_t{6});
    power.setPosition(battle.object("Battlefield/Player").position());
    // As the runner's verb does: the tank may touch it before its next frame shows the kind.
    power.get<eng::Animator>()->setFloat("bonus", 6);
    battle.frames(2);
  }
  void seconds(double s) { battle.frames(static_cast<int>(s * 60)); }

  BattleScreen battle;
};

TEST_F(FortressTest, TheWallIsSteelThenBlinksThenStandsAsTheMapHasItWhole) {
  struct Case {
    const char* name;
    const char* map;    // the wall in the map text
    const char* after;  // the wall once the fortress is over
  };
  const Case cases[] = {
      {"brick, partly shot away", "oooooooo", "oooooooo"},
      {"steel along the top", "QQQQoooo", "QQQQoooo"},
      {"nothing", "........", "oooooooo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.map);
    ASSERT_EQ(wall(), c.map);
    if (eng::Object* top = cellAt(12, 23); top && top->nameContains("Wall")) {
      top->get<eng::Animator>()->setFloat("left_numpad", 8);  // the lower half shot away
      battle.engine().remove(*cellAt(11, 25));
      battle.frames(1);
    }
    const int32_t score = GameControl::control->score;
    takeFortress();
    EXPECT_EQ(GameControl::control->score - score, powerUpKind(6)->points);
    EXPECT_EQ(wall(), "QQQQQQQQ");
    seconds(19.5);
    EXPECT_EQ(wall(), "QQQQQQQQ") << "steel for 20 seconds";
    // The last 3 seconds blink between steel and what comes.
    int turns = 0;
    std::string last = wall();
    for (int f = 0; f < 60 * 3; ++f) {
      battle.frames(1);
      const std::string now = wall();
      if (now != last) ++turns;
      EXPECT_TRUE(now == "QQQQQQQQ" || now == c.after) << now;
      last = now;
    }
    EXPECT_GE(turns, 8);
    seconds(1);
    EXPECT_EQ(wall(), c.after);
    seconds(30);
    EXPECT_EQ(wall(), c.after) << "and stays so";
  }
}

TEST_F(FortressTest, ASecondFortressStartsTheCountAgainAndTheGameOverEndsIt) {
  start("oooooooo");
  takeFortress();
  seconds(15);
  takeFortress();
  seconds(15);
  EXPECT_EQ(wall(), "QQQQQQQQ") << "20 seconds from the second";
  seconds(10);
  EXPECT_EQ(wall(), "oooooooo");

  takeFortress();
  battle.object("Battlefield/Eagle").send("FinishGame");
  seconds(30);
  EXPECT_EQ(wall(), "........") << "nothing is built on the emptied field";
}

}  // namespace
