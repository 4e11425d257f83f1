// The score in the battle screen's column: it counts up to the points as they come, stands
// still while the battle is paused, and shows each player's own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/BattleScreen.h"
#include "battle/GameControl.h"
#include "engine/ui/Text.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

int shown(BattleScreen& b, const std::string& path) { return std::stoi(b.component<eng::Text>("Canvas/" + path).text); }

TEST(ScoreCounter, CountsUpToThePointsAndStandsStillWhilePaused) {
  BattleScreen battle;
  battle.writeMap(5, emptyRows());
  battle.start(5);
  battle.frames(2);
  EXPECT_EQ(shown(battle, "ScoreText"), 0);
  GameControl::control->score += 1500;  // a grenade's three kills and the power-up
  std::set<int> seen;
  int last = 0, frames = 0;
  for (; shown(battle, "ScoreText") < 1500 && frames < 120; ++frames) {
    battle.frames(1);
    const int now = shown(battle, "ScoreText");
    EXPECT_GE(now, last) << "it only counts up";
    EXPECT_LE(now, 1500);
    seen.insert(now);
    last = now;
  }
  EXPECT_EQ(shown(battle, "ScoreText"), 1500);
  EXPECT_GE(seen.size(), 8u) << "it counted, not jumped";
  EXPECT_LE(frames, 60) << "within a second";

  GameControl::control->score += 400;
  GameControl::control->pauseGame();
  battle.frames(30);
  EXPECT_EQ(shown(battle, "ScoreText"), 1500);
  GameControl::control->resumeGame();
  battle.frames(60);
  EXPECT_EQ(shown(battle, "ScoreText"), 1900);
}

TEST(ScoreCounter, EachPlayerHasTheirOwnInTheColumn) {
  BattleScreen battle;
  battle.writeMap(5, emptyRows());
  battle.start(5, [](Settings& s) { s.Players = 2; });
  battle.frames(2);
  GameControl::control->scoreOf(2) += 300;
  battle.frames(60);
  EXPECT_EQ(shown(battle, "ScoreText"), 0);
  EXPECT_EQ(shown(battle, "ScoreText2"), 300);
  EXPECT_TRUE(battle.object("Canvas/ScoreText2").activeInHierarchy());
}

}  // namespace
