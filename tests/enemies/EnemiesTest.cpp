/*
 * Tests the enemy side of a battle on a small scene built by hand: how tanks turn at the edge,
 * draw a direction and move, and how the spawner sends a stage's twenty tanks. The fixture wires
 * templates, spawner and folder together. A test then either places one tank itself, or starts a
 * stage and lets tanks enter, by waiting for the spawner or by sending the message that ends the
 * entry effect. Time passes only through frames of 0.02 seconds, so fifty of them make one second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/EnemySpawning.h"
#include "battle/GameControl.h"
#include "battle/Rosters.h"
#include "battlefield/PowerUpKinds.h"
#include "combat/Enemy.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "foundations/ArgsPointer.h"
#include "foundations/Settings.h"
#include "scenes/BattleEnemies.h"
#include "scenes/BattleWeapons.h"
#include "scenes/StartScene.h"
#include "support/GameResources.h"
#include "support/TempDir.h"

namespace {

using Dir = std::pair<float, float>;

// Answers "GetMultiplayer" as the stage loader does with one player (or, set, with two).
struct OnePlayer : eng::Behaviour<OnePlayer> {
  bool two = false;
  static void declareMessages(eng::Messages<OnePlayer>& m) { m.on("GetMultiplayer", &OnePlayer::GetMultiplayer); }
  // The answer goes back through the box that came with the message. The flag is read at that
  // moment, so a test can still set it after the set-up.
  void GetMultiplayer(ArgsPointer<bool>& box) { box.Args({two}); }
};

// A battle's enemy side: the templates, the spawner, its folder, the base and the icons.
class EnemiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir.path();
    s.resources = gameResources();
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    addMenuSurvivors(*engine);
    gc = &engine->create("GameControl").add<GameControl>();
    // Guns off: no shot disturbs the count on the field.
    gc->isStopControl = true;
    eng::Object& templates = engine->create("Templates");
    // The templates hang under an inactive object, so they serve as patterns to copy and take no
    // part in the battle themselves.
    templates.setActive(false);
    eng::Object& battlefield = engine->create("Battlefield");
    eng::Object& walls = engine->create("Generated Walls", &battlefield);
    folder = &engine->create("Generated Enemies", &battlefield);
    eng::Object& bullets = engine->create("Generated Bullets", &battlefield);
    eng::Object& powerUp = engine->create("PowerUp", &battlefield);
    spawner = &engine->create("EnemySpawn", &battlefield);
    spawner->setPosition({-12, 12, 0});
    spawner->add<eng::Animator>("SpawnEffect");
    eng::Object& eagle = engine->create("Eagle", &battlefield);
    players = &eagle.add<OnePlayer>();
    eng::Object& canvas = engine->create("Canvas");
    tally = &engine->create("CountTanks", &canvas);
    tally->setActive(false);
    // The weapons come first because the enemies are built with them. The spawner already has its
    // place and its animator when it is passed on below.
    const BattleWeapons weapons = addBulletTemplates(*engine, templates, walls, powerUp);
    addEnemies(*engine, templates, *spawner, *folder, eagle, bullets, weapons, canvas);
    sp = spawner->get<EnemySpawning>();
    sp->CountTanks = *tally;
    frames(1);  // the spawner's set-up step
  }

  void stage(int32_t level) {
    // The level has to be set before the message, because Reset picks the roster by it and starts
    // the count of sent tanks again.
    Settings::control->Level = level;
    spawner->send("Reset");
  }
  // The entry effect's end, as the animation calls it; gives the new tank. The tanks that
  // entered before have driven off the spawn points.
  eng::Object& enter() {
    // Keeps x and sets y to 0, well away from the spawn row at y = 12, so no earlier tank stands
    // where the next one enters.
    for (eng::Object* t : folder->children()) t->setPosition({t->position().x, 0, 0});
    spawner->send("SpawnEnemy");
    // Relies on a new tank being added as the folder's last child.
    return *folder->children().back();
  }
  // A live enemy of the given kind on the field, without its body's neighbours.
  Enemy& enemyAt(eng::Vec3 at, Dir d) {
    eng::Object& t = engine->instantiate(*sp->easyTank.get(), at, 0, folder);
    // A copy of the template is still marked as one, and a tank so marked does not move. The mark
    // has to go before the test can use it as a live enemy.
    t.send("SetIsTemplate", false);
    Enemy& e = *t.get<Enemy>();
    e.input_x = d.first;
    e.input_y = d.second;
    return e;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(0.02);
  }
  static Dir dirOf(const Enemy& e) { return {e.input_x, e.input_y}; }

  // Declared before the engine, so the folder is removed only after the engine has gone.
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  GameControl* gc = nullptr;
  OnePlayer* players = nullptr;
  eng::Object* folder = nullptr;
  eng::Object* spawner = nullptr;
  eng::Object* tally = nullptr;
  EnemySpawning* sp = nullptr;
};

// Remainder 0 turns to the negative side of the other axis, 1 reverses, and 2 turns to its
// positive side. For 47 this gives 47 % 3 = 2, so a tank heading right goes up.
TEST(EdgeTurn, DrawPicksTheTurnByItsRemainderOfThree) {
  struct Case {
    int a;
    Dir heading, turned;
  };
  // Heading down at the bottom edge, and left at the left edge.
  const Case cases[] = {
      {0, {0, -1}, {-1, 0}}, {1, {0, -1}, {0, 1}}, {2, {0, -1}, {1, 0}}, {48, {0, -1}, {-1, 0}},
      {49, {0, -1}, {0, 1}}, {0, {0, 1}, {-1, 0}},  {1, {0, 1}, {0, -1}}, {0, {-1, 0}, {0, -1}},
      {1, {-1, 0}, {1, 0}},  {2, {-1, 0}, {0, 1}},  {47, {1, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a = " + std::to_string(c.a));
    float x = c.heading.first, y = c.heading.second;
    if (y != 0)
      Enemy::turnAtEdge(y, x, c.a);
    else
      Enemy::turnAtEdge(x, y, c.a);
    EXPECT_EQ((Dir{x, y}), c.turned);
  }
}

TEST_F(EnemiesTest, ContactTurnsOnlyWhenHeadingIntoTheEdge) {
  struct Case {
    const char* name;
    eng::Vec3 at;
    Dir heading;
    std::set<Dir> outcomes;
  };
  // Into an edge the old heading is missing from the outcomes, so a contact there must change it.
  // Along or away from an edge the heading itself is the only outcome. In a corner the axis of the
  // heading decides, not the position alone.
  const Case cases[] = {
      {"bottom edge heading down", {0, -12, 0}, {0, -1}, {{-1, 0}, {0, 1}, {1, 0}}},
      {"top edge heading up", {4, 12, 0}, {0, 1}, {{-1, 0}, {0, -1}, {1, 0}}},
      {"right edge heading right", {12, 3, 0}, {1, 0}, {{0, -1}, {-1, 0}, {0, 1}}},
      {"top-right corner heading right: the x rule", {12, 12, 0}, {1, 0}, {{0, -1}, {-1, 0}, {0, 1}}},
      {"top-right corner heading up: the y rule", {12, 12, 0}, {0, 1}, {{-1, 0}, {0, -1}, {1, 0}}},
      {"x = 11.6 heading left: away from the edge", {11.6f, 0, 0}, {-1, 0}, {{-1, 0}}},
      {"bottom edge heading up", {0, -12, 0}, {0, 1}, {{0, 1}}},
      {"middle of the field", {0, 0, 0}, {0, -1}, {{0, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy& e = enemyAt(c.at, c.heading);
    std::set<Dir> seen;
    // The turn is drawn at random, so the contact is repeated until all three outcomes are
    // practically sure to appear. The heading is put back each time, because the contact before
    // has changed it.
    for (int i = 0; i < 300; ++i) {
      e.input_x = c.heading.first;
      e.input_y = c.heading.second;
      e.onCollisionEnter(*folder);
      seen.insert(dirOf(e));
      EXPECT_EQ(e.object().get<eng::Animator>()->getFloat("input_x"), e.input_x);
    }
    EXPECT_EQ(seen, c.outcomes);
  }
}

TEST_F(EnemiesTest, DirectionDrawIsNeverStillNorDiagonal) {
  Enemy& e = enemyAt({0, 0, 0}, {0, -1});
  std::set<Dir> seen;
  // Enough draws for all four directions to turn up. One still or diagonal draw would add a fifth
  // entry and fail the comparison.
  for (int i = 0; i < 2000; ++i) {
    e.SetRandomValues();
    seen.insert(dirOf(e));
  }
  EXPECT_EQ(seen, (std::set<Dir>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}));
}

TEST_F(EnemiesTest, PhysicsStepMovesAndAlignsAcrossTheWay) {
  struct Case {
    eng::Vec3 at;
    Dir heading;
    float x, y;  // in units of MaxSpeed along the way, whole across it
  };
  const float s = 0.06f;  // the easy kind's speed
  // Across the way the position goes to the nearest whole number, and halves go to the even one:
  // 2.5 becomes 2 and -3.5 becomes -4. Along the way nothing is rounded, so 0.2 becomes 0.26.
  const Case cases[] = {
      {{0, 3.4f, 0}, {1, 0}, s, 3},        {{0, 3.6f, 0}, {-1, 0}, -s, 4},
      {{2.5f, 0, 0}, {0, -1}, 2, -s},      {{-3.5f, 5, 0}, {0, 1}, -4, 5 + s},
      {{0.2f, 2.5f, 0}, {1, 0}, 0.2f + s, 2},
  };
  for (const Case& c : cases) {
    Enemy& e = enemyAt(c.at, c.heading);
    frames(1);
    const eng::Vec3 p = e.object().position();
    EXPECT_NEAR(p.x, c.x, 1e-4);
    EXPECT_NEAR(p.y, c.y, 1e-4);
    EXPECT_TRUE(e.isMoving);
    EXPECT_TRUE(e.changingPos);
    // Removed, with a frame for it to take effect, so that the next case's tank has the field to
    // itself.
    engine->remove(e.object());
    frames(1);
  }
}

TEST_F(EnemiesTest, DirectionTimerDrawsAfterThreeSecondsAndNotWhileFrozen) {
  Enemy& e = enemyAt({0, 0, 0}, {0, 0});  // no way: the draw is the only thing that moves it
  // 140 frames are 2.8 seconds, just short of the draw. The 20 after them make it 3.2, past the
  // three seconds.
  frames(140);
  EXPECT_EQ(e.object().position(), (eng::Vec3{0, 0, 0}));
  EXPECT_FALSE(e.isMoving);
  frames(20);
  EXPECT_NE(dirOf(e), (Dir{0, 0}));
  // Frozen: the timer runs out but draws nothing.
  e.input_x = 0;
  e.input_y = 0;
  // 200 frames are 4 seconds, longer than the timer, so a draw that ignored the mark would show in
  // the heading.
  for (int i = 0; i < 200; ++i) {
    e.object().send("SetIsTemplate", true);
    frames(1);
  }
  EXPECT_EQ(dirOf(e), (Dir{0, 0}));
}

TEST_F(EnemiesTest, TemplateTankNeverMoves) {
  // The corner, with the heading into the lower edge, is where a live tank would turn on contact.
  // Keeping the heading shows that the mark stops the turn as well as the movement.
  Enemy& e = enemyAt({12, -12, 0}, {0, -1});
  e.object().send("SetIsTemplate", true);
  for (int i = 0; i < 200; ++i) {
    frames(1);
    e.onCollisionEnter(*folder);
  }
  EXPECT_EQ(e.object().position(), (eng::Vec3{12, -12, 0}));
  EXPECT_EQ(dirOf(e), (Dir{0, -1}));
  EXPECT_FALSE(e.changingPos);
}

TEST_F(EnemiesTest, StageOneSendsEasyTanksThenTwoFastWithEveryFourthCarrying) {
  stage(1);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    eng::Object& t = enter();
    EXPECT_TRUE(t.nameContains(i < 18 ? "EasyTank" : "FastTank"));
    const Enemy& e = *t.get<Enemy>();
    // Counting from 0, the carriers are entries 3, 7, 11, 15 and 19: five in a stage.
    if (i % 4 == 3) {
      EXPECT_GE(e.bonus, 1);
      EXPECT_LE(e.bonus, kPowerUpKindCount);
    } else {
      EXPECT_EQ(e.bonus, 0);
    }
    EXPECT_FALSE(e.isTemplate);
    EXPECT_FALSE(t.get<Shooting>()->isTemplate);
    EXPECT_EQ(t.parent(), folder);
  }
  EXPECT_EQ(sp->next, 20);
}

TEST_F(EnemiesTest, CarriersBringEveryKindOfPowerUpAlike) {
  // The kinds count from 1 and 0 means that nothing is carried, so there is one place more than
  // there are kinds.
  std::vector<int> drawn(kPowerUpKindCount + 1, 0);
  for (int round = 0; round < 30; ++round) {
    stage(1);
    for (int i = 0; i < 20; ++i)
      if (const int32_t bonus = enter().get<Enemy>()->bonus; bonus > 0) ++drawn[static_cast<size_t>(bonus)];
    for (eng::Object* t : folder->children()) engine->remove(*t);
    frames(1);
  }
  // 150 carriers: about 25 of each kind.
  for (int32_t kind = 1; kind <= kPowerUpKindCount; ++kind) EXPECT_GE(drawn[static_cast<size_t>(kind)], 12) << kind;
}

TEST_F(EnemiesTest, RostersByStage) {
  // Stages 14 and 29 share a roster. Stage 13 is set afterwards to show that the spawner really
  // changes it.
  stage(14);
  const rosters::Roster fourteen = sp->tanks;
  stage(29);
  EXPECT_EQ(sp->tanks, fourteen);
  stage(13);
  EXPECT_NE(sp->tanks, fourteen);
  // Past the last stage the roster held stays: the last stage's.
  stage(35);
  stage(36);
  EXPECT_EQ(sp->tanks, *rosters::forStage(35));
  // Going to 40 from stage 3 keeps stage 3's roster. This tells keeping the one held apart from
  // always falling back to stage 35.
  stage(3);
  stage(40);
  EXPECT_EQ(sp->tanks, *rosters::forStage(3));
  EXPECT_EQ(rosters::forStage(36), nullptr);
  EXPECT_EQ(rosters::forStage(0), nullptr);
}

TEST_F(EnemiesTest, FreshBattlePastTheLastStageSendsItsRoster) {
  // Built without a scene or a Reset, so it shows the roster a spawner holds before a stage has
  // been set.
  EnemySpawning fresh;
  EXPECT_EQ(fresh.tanks, *rosters::forStage(35));
  for (int32_t s = 1; s <= 35; ++s)
    for (int32_t k : *rosters::forStage(s)) EXPECT_TRUE(k >= 1 && k <= 4) << "stage " << s;
}

TEST_F(EnemiesTest, SpawnPointsCycleAndAStageStartBeginsAgain) {
  stage(1);
  // The points are taken from left to right and then from the left again, so the fourth tank
  // enters where the first did.
  const float xs[] = {-12, 0, 12, -12, 0};
  for (float x : xs) EXPECT_EQ(enter().position(), (eng::Vec3{x, 12, 0}));
  stage(1);
  EXPECT_EQ(sp->next, 0);
  EXPECT_EQ(enter().position(), (eng::Vec3{-12, 12, 0}));
}

TEST_F(EnemiesTest, StrongTankEntersWithFourLives) {
  stage(2);  // 4 4 2 ...
  // The roster begins with kinds 4, 4 and 2: the two strong tanks have four lives, the third tank
  // only one.
  const int32_t lives[] = {4, 4, 1};
  for (int32_t l : lives) EXPECT_EQ(enter().get<Enemy>()->lives, l);
}

TEST_F(EnemiesTest, AtMostFourOnTheFieldAndIconsCountDown) {
  stage(1);
  size_t most = 0;
  // 1500 frames are 30 seconds. The limit is checked after each one, so a fifth tank would be
  // caught even if it stayed only briefly.
  for (int i = 0; i < 1500; ++i) {
    frames(1);
    most = std::max(most, folder->children().size());
    ASSERT_LE(folder->children().size(), 4u);
  }
  EXPECT_EQ(most, 4u);
  EXPECT_EQ(sp->next, 4);
  // The icons of the tanks on their way are hidden, the others shown.
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(sp->EnemyIcons[i]->activeSelf(), i >= 4) << i;
  // One leaves: the next one comes.
  engine->remove(*folder->children().front());
  frames(100);
  EXPECT_EQ(sp->next, 5);
  EXPECT_EQ(folder->children().size(), 4u);
  stage(1);
  for (size_t i = 0; i < 20; ++i) EXPECT_TRUE(sp->EnemyIcons[i]->activeSelf()) << i;
}

TEST_F(EnemiesTest, TwoPlayersFaceSixOnTheFieldAtMost) {
  // Set before the stage starts, so the spawner gets the answer for two players from the
  // beginning.
  players->two = true;
  stage(1);
  size_t most = 0;
  // With six places to fill the run is longer, 50 seconds, so there is time for all of them to
  // enter.
  for (int i = 0; i < 2500; ++i) {
    frames(1);
    most = std::max(most, folder->children().size());
    ASSERT_LE(folder->children().size(), 6u);
  }
  EXPECT_EQ(most, 6u);
  EXPECT_EQ(sp->next, 6);
  engine->remove(*folder->children().front());
  frames(100);
  EXPECT_EQ(sp->next, 7);
  EXPECT_EQ(folder->children().size(), 6u);
}

TEST_F(EnemiesTest, TallyTwoSecondsAfterTheLastIsGoneAndNotAfterGameOver) {
  stage(1);
  for (int i = 0; i < 20; ++i) enter();
  // Goes through a copy of the list, because removing tanks may change the folder's own list
  // during the loop.
  for (eng::Object* t : std::vector<eng::Object*>(folder->children())) engine->remove(*t);
  // 90 frames are 1.8 seconds, too early for the tally. With the next 30 it is 2.4, past the two
  // seconds.
  frames(90);
  EXPECT_FALSE(tally->activeSelf());
  frames(30);
  EXPECT_TRUE(tally->activeSelf());
  EXPECT_TRUE(gc->isStopMovingSound);

  tally->setActive(false);
  stage(1);
  gc->isGameOver = true;
  // Four seconds would be enough for a tank to enter or for the tally to come. After a game over
  // the spawner sends nobody, so the count stays at 0.
  frames(200);
  EXPECT_EQ(sp->next, 0);
  EXPECT_FALSE(spawner->get<eng::Animator>()->getBool("spawn"));
}

}  // namespace
