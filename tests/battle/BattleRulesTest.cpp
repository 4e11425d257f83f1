#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/Eagle.h"
#include "battle/EnemySpawning.h"
#include "battle/GameControl.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/PowerUp.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

// A field with the enemies' spawn rows shut off by steel, so that their shots end at once
// and they fire as often as they can, and steel two cells ahead of the player's start, so
// that the player's shots end soon too.
std::vector<std::string> shutInRows() {
  std::vector<std::string> rows = emptyRows();
  rows[2] = std::string(26, 'Q');
  rows[20][8] = rows[20][9] = 'Q';
  return rows;
}

class BattleRulesTest : public ::testing::Test {
 protected:
  // A small screen: the drawing of every frame is not what these runs look at.
  void start(int stage, const std::vector<std::string>& rows) {
    battle.writeMap(stage, rows);
    battle.start(stage, {}, 480, 270);
  }
  // Runs frames under an input script as the runner does; around runs before and after each.
  void play(const std::string& script, int frames, const std::function<void(int, bool)>& around = {}) {
    battle.play(script, 1, frames, around);
  }
  eng::Object& player() { return battle.object("Battlefield/Player"); }
  eng::Object& enemies() { return battle.object("Battlefield/Generated Enemies"); }
  eng::Object& bullets() { return battle.object("Battlefield/Generated Bullets"); }
  const std::vector<eng::PlayedSound>& played() {
    return battle.engine().system<eng::AudioSystem>()->recording()->played();
  }
  // A strong enemy copied from the scene's template as the spawner would, but frozen: it
  // stands where it is put and holds its fire.
  eng::Object& frozenStrongTank(eng::Vec3 at) {
    const EnemySpawning& spawner = battle.component<EnemySpawning>("Battlefield/EnemySpawn");
    eng::Object& t = battle.engine().instantiate(*spawner.strongTank.get(), at, 0, &enemies());
    t.send("SetLives", EnemySpawning::kStrongLives);
    t.send("SetIsTemplate", true);
    return t;
  }

  BattleScreen battle;
};

TEST_F(BattleRulesTest, EveryTapOfTheFireControlFiresWhileTheEnemiesShoot) {
  start(5, shutInRows());
  // Three ways to tap: Space down in one frame and up in the next, the fire control down
  // and up within one frame, and a click of the on-screen fire button.
  const char* taps[] = {"key Space", "press fire\n{f} release fire", "click Canvas/Fire"};
  const char* tapNames[] = {"Space", "fire down and up in one frame", "the fire button clicked"};
  std::string script;
  std::vector<int> tapFrames;
  for (int i = 0; i < 60; ++i) {
    const int f = 300 + 40 * i;  // the four enemies are in by then
    std::string tap = taps[i % 3];
    if (const auto at = tap.find("{f}"); at != std::string::npos) tap.replace(at, 3, std::to_string(f));
    script += std::to_string(f) + " " + tap + "\n";
    tapFrames.push_back(f);
  }
  const Shooting& gun = battle.component<Shooting>("Battlefield/Player");
  size_t next = 0, checked = 0, shotsBefore = 0;
  bool free = false;
  play(script, tapFrames.back() + 2, [&](int f, bool before) {
    if (next >= tapFrames.size() || f != tapFrames[next]) return;
    if (before) {
      free = gun.canShoot() && !gun.isTemplate;
      shotsBefore = played().size();
      return;
    }
    bool fired = false;
    for (size_t i = shotsBefore; i < played().size(); ++i) fired = fired || played()[i].clip == "PlayerShot";
    if (free) {
      ++checked;
      EXPECT_TRUE(fired) << "tap " << next << " (" << tapNames[next % 3] << ") at frame " << f;
    }
    ++next;
  });
  EXPECT_GE(checked, 50u) << "most taps find the gun free";
  EXPECT_EQ(enemies().children().size(), 4u) << "the enemies were there, shooting";
}

TEST_F(BattleRulesTest, ASecondShotFliesThroughTheFirstOnesExplosionOnToItsTarget) {
  start(2, shutInRows());
  battle.frames(1);
  // Level 3: two fast bullets at once.
  player().send("SetLevel", int32_t{3});
  // Clear of the steel ahead of the player: a lane of its own on the right of the start.
  player().setPosition({2, -12, 0});
  eng::Object& target = frozenStrongTank({2, -4, 0});
  play("2 key Space\n8 key Space\n", 60);
  EXPECT_EQ(target.get<Enemy>()->lives, 2) << "both shots took a life";
  EXPECT_TRUE(bullets().children().empty());
}

// A tank on the spawn point whose turn it is, the player's or a frozen enemy: the entry goes
// to the next free point at once; only with all three taken does it wait.
TEST_F(BattleRulesTest, ATankOnASpawnPointPassesItsTurnToTheNextFreeOne) {
  struct Case {
    const char* name;
    bool playersTank;
  };
  auto icons = [&] {
    int shown = 0;
    for (const eng::Object* icon : battle.object("Canvas/EnemyIcons").children()) shown += icon->activeSelf();
    return shown;
  };
  // The column shows the tanks neither entered nor on their way.
  auto waiting = [&] {
    const EnemySpawning& spawner = battle.component<EnemySpawning>("Battlefield/EnemySpawn");
    const bool coming = battle.object("Battlefield/EnemySpawn").get<eng::Animator>()->getBool("spawn");
    return 20 - spawner.next - (coming ? 1 : 0);
  };
  for (const Case c : {Case{"the player's tank", true}, Case{"an enemy", false}}) {
    SCOPED_TRACE(c.name);
    start(5, emptyRows());
    battle.frames(1);
    // The first entry's turn is the top-left spawn point's.
    eng::Object& blocker = c.playersTank ? player() : frozenStrongTank({-12, 12, 0});
    blocker.setPosition({-11, 11, 0});
    const size_t before = enemies().children().size();
    battle.frames(90);
    ASSERT_EQ(enemies().children().size(), before + 1) << "it entered without waiting";
    EXPECT_EQ(enemies().children()[before]->position().x, 0) << "at the next spawn point";
    EXPECT_EQ(icons(), waiting());
  }

  // All three taken: nothing enters, and the column still counts the waiting tank.
  start(5, emptyRows());
  battle.frames(1);
  std::vector<eng::Object*> blockers;
  for (const float x : {-12.0f, 0.0f, 12.0f}) blockers.push_back(&frozenStrongTank({x, 11, 0}));
  battle.frames(240);
  EXPECT_EQ(enemies().children().size(), 3u) << "only the blockers";
  EXPECT_FALSE(battle.object("Battlefield/EnemySpawn").get<eng::Animator>()->getBool("spawn"));
  EXPECT_EQ(icons(), 20);
  // The middle one drives off: the entry comes there.
  blockers[1]->setPosition({0, 0, 0});
  battle.frames(90);
  ASSERT_EQ(enemies().children().size(), 4u);
  EXPECT_EQ(enemies().children()[3]->position().x, 0);
  EXPECT_EQ(icons(), waiting());
}

TEST_F(BattleRulesTest, NoTankEntersOnceTheBaseHasFallen) {
  start(5, emptyRows());
  // Half-way through the first entry effect.
  battle.frames(30);
  ASSERT_TRUE(battle.object("Battlefield/EnemySpawn").get<eng::Animator>()->getBool("spawn"));
  battle.object("Battlefield/Eagle").send("FinishGame");
  battle.frames(300);
  EXPECT_TRUE(enemies().children().empty());
}

// From the bullet on the base to the game over the base's destruction plays (over a second):
// an entry effect half-way through brings no tank.
TEST_F(BattleRulesTest, NoTankEntersFromTheMomentTheBaseIsHit) {
  start(5, emptyRows());
  battle.frames(30);
  ASSERT_TRUE(battle.object("Battlefield/EnemySpawn").get<eng::Animator>()->getBool("spawn"));
  eng::Object& shot = battle.engine().create("Bullet");
  battle.component<Eagle>("Battlefield/Eagle").onTriggerEnter(shot);
  int frames = 0;
  for (; !GameControl::control->isGameOver && frames < 600; ++frames) {
    battle.frames(1);
    ASSERT_TRUE(enemies().children().empty()) << "frame " << frames << " after the hit";
  }
  EXPECT_GT(frames, 30) << "the game over came later than the hit";
  EXPECT_TRUE(GameControl::control->isGameOver);
}

TEST_F(BattleRulesTest, ATankThatEntersDuringAFreezeHoldsItsFire) {
  start(5, emptyRows());
  battle.frames(1);
  battle.object("Battlefield/PowerUp").send("FreezeTime");
  // The first tank enters about a second in; the freeze lasts fifteen.
  battle.frames(240);
  ASSERT_EQ(enemies().children().size(), 3u);
  EXPECT_TRUE(bullets().children().empty());
  for (const eng::Object* t : enemies().children()) EXPECT_EQ(t->position().y, 12) << t->name() << " stood still";
}

TEST_F(BattleRulesTest, APowerUpLeftOnTheFieldGoesWhenTheTallyStartsAndGivesNothingAfter) {
  start(5, emptyRows());
  battle.frames(2);
  eng::Object& power = battle.object("Battlefield/PowerUp");
  power.send("ShowPowerUp", int32_t{5});
  power.setPosition({4, -4, 0});
  // The stage won with the extra life still lying there.
  for (eng::Object* enemy : enemies().children()) battle.engine().remove(*enemy);
  battle.component<EnemySpawning>("Battlefield/EnemySpawn").next = 20;
  eng::Object& tally = battle.object("Canvas/CountTanks");
  for (int f = 0; f < 60 * 10 && !tally.activeSelf(); ++f) battle.frames(1);
  ASSERT_TRUE(tally.activeSelf());
  battle.frames(1);
  EXPECT_EQ(power.position(), PowerUp::kParking);
  const int32_t score = GameControl::control->score;
  const int32_t lives = player().get<Player>()->lives;
  player().setPosition({4, -4, 0});
  battle.frames(30);
  EXPECT_EQ(GameControl::control->score, score);
  EXPECT_EQ(player().get<Player>()->lives, lives);
}

}  // namespace
