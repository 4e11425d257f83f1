#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AutoPlay.h"
#include "autoplay/AutoPlayer.h"
#include "battle/GameControl.h"
#include "combat/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "support/GameRun.h"

namespace {

constexpr int kSecond = 60;  // frames

// A battle on a map of the test's own with the demo player at the controls and no enemy but
// those the test puts down. Enemies put down stand still and hold their fire, as in a freeze.
class DemoBattle {
 public:
  explicit DemoBattle(const std::vector<std::string>& rows) {
    game.writeMap(1, rows);
    AutoPlay::enable(game.engine());
    game.openBattle(1);
    game.object("Battlefield/EnemySpawn").setActive(false);
  }

  void placePlayer(eng::Vec3 at) { game.object("Battlefield/Player").setPosition(at); }
  eng::ObjectRef enemy(eng::Vec3 at) {
    return game.engine().instantiate(game.object("Templates/EasyTank"), at, 0,
                                     &game.object("Battlefield/Generated Enemies")).ref();
  }
  GameControl& control() { return *GameControl::control; }
  int kills() { return control().tank1 + control().tank2 + control().tank3 + control().tank4; }
  bool baseStands() { return !game.component<eng::Animator>("Battlefield/Eagle").getBool("isDestroyed"); }
  size_t cells() { return game.object("Battlefield/Generated Walls").children().size(); }
  AutoPlayer& player() { return *game.object("GameControl").get<AutoPlayer>(); }

  GameRun game;
};

}  // namespace

// It turns to an enemy in line and fires at it; never where the shot would meet its own
// base or the brick around it, even with an enemy in line beyond.
TEST(AutoPlayer, ShootsEnemiesInLineButNeverItsOwnBase) {
  struct Case {
    const char* what;
    eng::Vec3 player, enemy;
  };
  for (const Case& c : {Case{"above it", {-4, -12, 0}, {-4, 6, 0}},
                        Case{"to its left, behind it", {4, 2, 0}, {-3, 2, 0}},
                        Case{"beyond the base along the bottom row", {-4, -12, 0}, {7, -12, 0}},
                        Case{"below the base's column", {0, -8, 0}, {0, 6, 0}}}) {
    DemoBattle b(nestedMapRows());
    b.placePlayer(c.player);
    b.game.frames(1);
    const size_t cells = b.cells();
    const eng::ObjectRef enemy = b.enemy(c.enemy);
    const int took = b.game.until([&] { return b.kills() == 1; }, 20 * kSecond);
    EXPECT_GE(took, 0) << c.what << ": the enemy still stands";
    b.game.frames(kSecond);
    EXPECT_EQ(enemy.get(), nullptr) << c.what;
    EXPECT_TRUE(b.baseStands()) << c.what;
    EXPECT_EQ(b.cells(), cells) << c.what << ": the nest lost brick";
  }
}

TEST(AutoPlayer, FetchesAPowerUpWithinReach) {
  std::vector<std::string> rows = nestedMapRows();
  for (int r : {10, 16}) rows[static_cast<size_t>(r)].replace(12, 2, "oo");  // the base well covered
  DemoBattle b(rows);
  b.game.frames(1);
  eng::Object& powerUp = b.game.object("Battlefield/PowerUp");
  powerUp.send("ShowPowerUp", int32_t{4});
  powerUp.setPosition({6, -3, 0});
  b.game.frames(1);
  EXPECT_EQ(b.player().aim(), AutoPlayer::Aim::PowerUp);
  const int took = b.game.until([&] { return b.control().score == 500; }, 10 * kSecond);
  EXPECT_GE(took, 0) << "not picked up";
  EXPECT_GT(std::abs(powerUp.position().y), 13) << "picked up: parked off the field again";
}

// An enemy near the base comes first, even with another one nearer the player.
TEST(AutoPlayer, GoesBackToDefendTheBase) {
  DemoBattle b(nestedMapRows());
  b.placePlayer({-8, 10, 0});
  b.game.frames(1);
  const eng::ObjectRef nearBase = b.enemy({5, -9, 0});
  const eng::ObjectRef nearPlayer = b.enemy({-12, 12, 0});
  b.game.frames(1);
  EXPECT_EQ(b.player().aim(), AutoPlayer::Aim::Defend);
  ASSERT_GE(b.game.until([&] { return b.kills() == 1; }, 30 * kSecond), 0);
  b.game.frames(kSecond);  // the explosion ends
  EXPECT_EQ(nearBase.get(), nullptr);
  EXPECT_NE(nearPlayer.get(), nullptr);
}

// Through the controller's flags only: paused, the flags stay down and nothing moves.
TEST(AutoPlayer, StopsWhileTheBattleIsPaused) {
  DemoBattle b(emptyMapRows());
  b.game.frames(1);
  b.enemy({8, 8, 0});
  b.game.frames(30);
  b.control().pauseGame();
  b.game.frames(1);
  const eng::Vec3 at = b.game.object("Battlefield/Player").position();
  b.game.frames(kSecond);
  const GameControl& gc = b.control();
  EXPECT_FALSE(gc.isUpButtonPress || gc.isDownButtonPress || gc.isLeftButtonPress || gc.isRightButtonPress ||
               gc.isShootButtonPress);
  const eng::Vec3 now = b.game.object("Battlefield/Player").position();
  EXPECT_EQ(now.x, at.x);
  EXPECT_EQ(now.y, at.y);
}

// With the brick over the base worn down to the base's own wall and one row more, a few
// shots down the base's columns would end the game: it holds them rather than hunt. With
// more cover it hunts.
TEST(AutoPlayer, HoldsTheBasesColumnsOnceTheirBrickIsWornThin) {
  struct Case {
    const char* what;
    std::vector<int> brickRows;  // map rows with brick over the base
    AutoPlayer::Aim aim;
  };
  for (const Case& c : {Case{"open", {}, AutoPlayer::Aim::Guard}, Case{"one row", {10}, AutoPlayer::Aim::Guard},
                        Case{"two rows", {10, 16}, AutoPlayer::Aim::Hunt}}) {
    std::vector<std::string> rows = nestedMapRows();
    for (int r : c.brickRows) rows[static_cast<size_t>(r)].replace(12, 2, "oo");
    DemoBattle b(rows);
    b.placePlayer({-8, 4, 0});
    b.game.frames(1);
    b.enemy({10, 10, 0});
    b.game.frames(1);
    EXPECT_EQ(b.player().aim(), c.aim) << c.what;
    if (c.aim != AutoPlayer::Aim::Guard) continue;
    b.game.frames(5 * kSecond);
    EXPECT_EQ(b.player().aim(), c.aim) << c.what;
    const eng::Vec3 at = b.game.object("Battlefield/Player").position();
    EXPECT_EQ(at.x, 0) << c.what;
    EXPECT_NEAR(at.y, -9, 0.5) << c.what;
  }
}

// With two players it drives every tank, or the one player's it is given, each on its own
// flags; and it holds its fire while the partner's tank stands in the way.
TEST(AutoPlayer, DrivesEitherOrBothTanksOfATwoPlayerBattle) {
  struct Case {
    int32_t players;
    bool first, second;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}}) {
    SCOPED_TRACE(c.players);
    GameRun game;
    game.writeMap(1, nestedMapRows());
    AutoPlay::enable(game.engine()).players = c.players;
    game.openBattle(1, 2);
    game.object("Battlefield/EnemySpawn").setActive(false);
    game.frames(1);
    std::vector<AutoPlayer*> players;
    game.object("GameControl").getAll(players);
    ASSERT_EQ(players.size(), (c.first ? 1u : 0u) + (c.second ? 1u : 0u));
    for (const AutoPlayer* a : players) EXPECT_TRUE(a->player == 1 ? c.first : c.second) << a->player;

    // An enemy over each tank driven.
    const int enemies = (c.first ? 1 : 0) + (c.second ? 1 : 0);
    for (const float x : {-4.0f, 4.0f})
      if (x < 0 ? c.first : c.second)
        game.engine().instantiate(game.object("Templates/EasyTank"), {x, 6, 0}, 0,
                                  &game.object("Battlefield/Generated Enemies"));
    GameControl& gc = *GameControl::control;
    game.until([&] { return gc.tank1 + gc.seats[1].kills[0] == enemies; }, 30 * kSecond);
    EXPECT_EQ(gc.tank1 + gc.seats[1].kills[0], enemies) << "every enemy shot";
    EXPECT_EQ(gc.tank1 > 0, c.first) << "the first player's kills are its own";
    EXPECT_EQ(gc.seats[1].kills[0] > 0, c.second);
    for (int p : {1, 2}) {
      const eng::Vec3 start{p == 1 ? -4.0f : 4.0f, -12, 0};
      const bool driven = p == 1 ? c.first : c.second;
      if (!driven) {
        EXPECT_EQ(game.object(p == 1 ? "Battlefield/Player" : "Battlefield/Player2").position(), start) << p;
      }
    }
  }

  GameRun game;
  game.writeMap(1, emptyMapRows());
  AutoPlay::enable(game.engine()).players = 1;
  game.openBattle(1, 2);
  game.object("Battlefield/EnemySpawn").setActive(false);
  game.frames(1);
  game.object("Battlefield/Player2").setPosition({-4, -4, 0});
  game.engine().instantiate(game.object("Templates/EasyTank"), {-4, 6, 0}, 0, &game.object("Battlefield/Generated Enemies"));
  const Player& partner = game.component<Player>("Battlefield/Player2");
  EXPECT_EQ(game.until([&] { return partner.isStunned(); }, 10 * kSecond), -1) << "it fired through its partner";
}
