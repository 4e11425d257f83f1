/*
 * Checks the gun of a tank: when it may fire, how the bullet leaves it, how the count of bullets
 * in flight is kept, and what follows when the tank's explosion ends. Some tests set the gun's
 * fields and call update() or LaunchBullet() directly, to look at one decision without moving the
 * world. Others run frames, where delays and the removal of bullets matter. A shot raises the
 * gun's count, and the bullet's removal lowers it again, which lets a waiting press through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunsTestSupport.h"

namespace gunstest {
namespace {

class ShootingTest : public GunsTest {
 protected:
  // The base set-up comes first, because tank() and armed() need its engine, folders and
  // templates. The gun is started by hand so that tests can call update() before any frame has
  // run.
  void SetUp() override {
    GunsTest::SetUp();
    player = &tank("Player", "PlayerTank", {2, -12, 0}, {0, 1});
    gun = &armed(*player, false);
    gun->start();
  }
  // The tank's explosion plays to its end, which calls the gun's Destroy.
  void explode() {
    anim(*player).setBool("hit", true);
    for (int i = 0; i < 100 && player->position() != Shooting::kParking; ++i) steps(1);
    // A failed ASSERT leaves this helper alone, not the calling test, which goes on with its own
    // checks.
    ASSERT_EQ(player->position(), Shooting::kParking);
  }
  size_t inFlight() const { return bullets->children().size(); }

  eng::Object* player = nullptr;
  Shooting* gun = nullptr;
};

TEST_F(ShootingTest, SetShootingCountsWithinZeroAndTheLimit) {
  struct Case {
    int32_t count, limit;
    bool add;
    int32_t after;
  };
  // The result is held between 0 and the limit even when the count starts outside: 3 - 1 = 2 comes
  // down to a limit of 1, and -2 + 1 = -1 comes up to 0.
  const Case cases[] = {
      {0, 1, true, 1}, {1, 1, true, 1}, {0, 1, false, 0}, {1, 2, true, 2},
      {2, 2, false, 1}, {3, 1, false, 1}, {-2, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.add ? " + 1" : " - 1") + " within " + std::to_string(c.limit));
    gun->alreadyShot = c.count;
    // The limit has to be set first, since SetShooting clamps against it.
    player->send("SetMaxBullets", c.limit);
    player->send("SetShooting", c.add);
    EXPECT_EQ(gun->alreadyShot, c.after);
  }
}

TEST_F(ShootingTest, PlayersGunFiresOnlyWhenFreeToAndBelowItsLimit) {
  struct Case {
    const char* name;
    int32_t count, limit, player;
    bool gameOver, paused, isTemplate, exploding;
    bool fires, flagKept;
  };
  // A press is used up by the shot it causes. In every case where the gun may not fire, the flag
  // stays set and waits.
  const Case cases[] = {
      {"ready", 0, 1, 1, false, false, false, false, true, false},
      {"at its limit: the press waits", 1, 1, 1, false, false, false, false, false, true},
      {"one of two in flight", 1, 2, 1, false, false, false, false, true, false},
      {"limit lowered below the count", 2, 1, 1, false, false, false, false, false, true},
      {"game over", 0, 1, 1, true, false, false, false, false, true},
      {"paused", 0, 1, 1, false, true, false, false, false, true},
      {"parked", 0, 1, 1, false, false, true, false, false, true},
      {"exploding", 0, 1, 1, false, false, false, true, false, true},
      {"not player 1", 0, 1, 2, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop runs over a copy of the list, because removing a bullet changes the folder's
    // children.
    for (eng::Object* b : std::vector<eng::Object*>(bullets->children())) engine->remove(*b);
    gun->alreadyShot = c.count;
    gun->maxBulletsAtOneTime = c.limit;
    gun->player = c.player;
    gun->isTemplate = c.isTemplate;
    gc->isGameOver = c.gameOver;
    gc->isStopControl = c.paused;
    anim(*player).setBool("hit", c.exploding);
    gc->isShootButtonPress = true;
    gun->update();
    EXPECT_EQ(inFlight(), c.fires ? 1u : 0u);
    EXPECT_EQ(gun->alreadyShot, c.count + (c.fires ? 1 : 0));
    // canShoot() compares just the count with the limit: it stays true when the game is over or
    // paused, although update() does not fire then.
    EXPECT_EQ(gun->canShoot(), gun->alreadyShot < c.limit);
    EXPECT_EQ(gc->isShootButtonPress, c.flagKept);
  }
}

TEST_F(ShootingTest, GKeyAndShootFlagInOneFrameGiveOneShot) {
  // With room for two bullets, the limit cannot hide a second shot fired by mistake.
  gun->maxBulletsAtOneTime = 2;
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "key and flag" : "key alone");
    for (eng::Object* b : std::vector<eng::Object*>(bullets->children())) engine->remove(*b);
    gun->alreadyShot = 0;
    gc->isShootButtonPress = flag;
    engine->input().keyEvent("G", true);
    gun->update();
    EXPECT_EQ(inFlight(), 1u);
    EXPECT_EQ(gun->alreadyShot, 1);
    // Releasing the key and closing the input frame make the G of the next case a new press.
    engine->input().keyEvent("G", false);
    engine->input().endFrame();
  }
}

TEST_F(ShootingTest, BulletLeavesOneUnitAheadTurnedForItsFlight) {
  struct Case {
    eng::Vec2 dir;
    float angle;
  };
  // Angles run counter-clockwise from a flight to the left: left 0, down 90, right 180, up 270.
  // With no direction the bullet appears on the tank itself, at angle 0.
  const Case cases[] = {{{0, 1}, 270}, {{1, 0}, 180}, {{0, -1}, 90}, {{-1, 0}, 0}, {{0, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dir.x) + ", " + std::to_string(c.dir.y));
    for (eng::Object* b : std::vector<eng::Object*>(bullets->children())) engine->remove(*b);
    anim(*player).setFloat("input_x", c.dir.x);
    anim(*player).setFloat("input_y", c.dir.y);
    // Called directly, the launch passes by the limit and the press flag, so five shots can follow
    // one another.
    gun->LaunchBullet();
    ASSERT_EQ(inFlight(), 1u);
    eng::Object& b = *bullets->children().front();
    EXPECT_TRUE(b.nameContains("Bullet"));
    EXPECT_EQ(b.position(), (eng::Vec3{2 + c.dir.x, -12 + c.dir.y, 0}));
    EXPECT_FLOAT_EQ(b.rotation(), c.angle);
    EXPECT_EQ(anim(b).getFloat("input_x"), c.dir.x);
    EXPECT_EQ(anim(b).getFloat("input_y"), c.dir.y);
    const Bullet& flying = *b.get<Bullet>();
    EXPECT_FALSE(flying.isTemplate);
    EXPECT_EQ(flying.tank.get(), player);
  }
  EXPECT_EQ(played(), std::vector<std::string>(5, "PlayerShot"));
  // Firing makes the copy live and must leave the template inert, or the template itself would
  // start to fly.
  EXPECT_TRUE(weapons.weak.get()->get<Bullet>()->isTemplate);
}

TEST_F(ShootingTest, EnemyFiresSilentlyAFifthOfASecondAfterDeciding) {
  gun->isTemplate = true;  // the player's gun stays out of it
  for (const bool hitMeanwhile : {false, true}) {
    SCOPED_TRACE(hitMeanwhile ? "hit meanwhile" : "unharmed");
    for (eng::Object* b : std::vector<eng::Object*>(bullets->children())) engine->remove(*b);
    eng::Object& enemy = tank("EasyTank", "EasyTank", {-6, 8, 0}, {0, -1});
    Shooting& enemyGun = armed(enemy, true);
    EXPECT_TRUE(enemyGun.isTemplate);
    enemy.send("SetIsTemplate", false);  // as the spawner places it
    gc->isShootButtonPress = true;
    const size_t sounds = played().size();
    steps(1);
    // The count rises when the enemy decides, before the bullet exists, so the shot is already
    // reserved during the delay.
    EXPECT_EQ(enemyGun.alreadyShot, 1);
    EXPECT_TRUE(gc->isShootButtonPress) << "an enemy's shot leaves the player's press alone";
    EXPECT_EQ(inFlight(), 0u);
    if (hitMeanwhile) anim(enemy).setBool("hit", true);
    // Together with the first step this makes 0.26 s, past the delay of 0.2 s. A tank hit in
    // between launches nothing, yet its count stays at 1.
    steps(12);
    EXPECT_EQ(inFlight(), hitMeanwhile ? 0u : 1u);
    EXPECT_EQ(enemyGun.alreadyShot, 1);
    EXPECT_TRUE(playedSince(sounds).empty());
    if (!hitMeanwhile) {
      EXPECT_FALSE(bullets->children().front()->get<Bullet>()->isFriendly);
    }
    engine->remove(enemy);
    steps(1);
  }
}

TEST_F(ShootingTest, EndOfAnEnemysExplosionRemovesIt) {
  eng::Object& enemy = tank("FastTank", "FastTank", {0, 0, 0}, {0, -1});
  eng::ObjectRef ref = enemy;
  armed(enemy, true);
  enemy.send("Destroy");
  // The reference is empty as soon as the message returns. The object's memory lasts longer, which
  // is why the next line can still read its gun.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(weapons.enemyFast == enemy.get<Shooting>()->bullet);
}

TEST_F(ShootingTest, DestroyedPlayerWithLivesLeftComesBackShielded) {
  player->get<Inbox>()->lives = 2;
  gun->alreadyShot = 1;
  explode();
  EXPECT_EQ(player->position(), (eng::Vec3{120, 20, 0}));
  EXPECT_TRUE(gun->isTemplate);
  // The level is reset and the lives are asked for as soon as the tank is parked; the return
  // waits.
  EXPECT_EQ(inbox(*player), (std::vector<std::string>{"SetLevel 1", "GetLives"}));
  steps(70);  // 1.4 s
  EXPECT_EQ(inbox(*player).size(), 2u);
  EXPECT_TRUE(gun->isTemplate);
  // The return falls between 1.4 s and 1.6 s after parking. It moves the tank back, shields it,
  // clears "hit" and the shot count, and lets the gun fire again.
  steps(10);
  EXPECT_EQ(inbox(*player), (std::vector<std::string>{"SetLevel 1", "GetLives", "ResetPosition", "SetShield 6"}));
  EXPECT_FALSE(hit(*player));
  EXPECT_FALSE(gun->isTemplate);
  EXPECT_EQ(gun->alreadyShot, 0);
  EXPECT_TRUE(eagleInbox->got.empty());
}

TEST_F(ShootingTest, DestroyedPlayerWithoutLivesEndsTheGameThreeSecondsLater) {
  eng::Object& caption = engine->create("GameOverText");
  caption.setActive(false);
  gc->GameOverText = caption;
  player->get<Inbox>()->lives = 0;
  explode();
  EXPECT_TRUE(caption.activeSelf());
  // 2.9 s after parking the base has heard nothing; ten more steps pass the three seconds. The
  // caption, in contrast, shows at once.
  steps(145);
  EXPECT_TRUE(eagleInbox->got.empty());
  EXPECT_TRUE(hit(*player));
  steps(10);
  EXPECT_EQ(eagleInbox->got, std::vector<std::string>{"FinishGame"});
  EXPECT_FALSE(hit(*player));
  EXPECT_EQ(inbox(*player), (std::vector<std::string>{"SetLevel 1", "GetLives"}));
}

TEST_F(ShootingTest, BulletGoneGivesTheGunItsPlaceBack) {
  gc->isShootButtonPress = true;
  steps(1);
  ASSERT_EQ(inFlight(), 1u);
  EXPECT_FALSE(gun->canShoot());
  gc->isShootButtonPress = true;
  steps(1);
  EXPECT_EQ(inFlight(), 1u);
  EXPECT_TRUE(gc->isShootButtonPress);  // pending until the limit allows
  // Sent by hand in place of a real impact, this ends the bullet without flying it into anything.
  bullets->children().front()->send("DestroyAfterAnimationFinishes");
  steps(1);  // removed at the end of this frame
  // A count of 0 shows that the waiting press has not fired yet: the gun had its turn before the
  // bullet was removed, so the shot comes in the next frame.
  EXPECT_EQ(gun->alreadyShot, 0);
  steps(1);
  EXPECT_EQ(inFlight(), 1u);
  EXPECT_FALSE(gc->isShootButtonPress);
}

TEST_F(ShootingTest, BulletOfARemovedShooterGoesQuietly) {
  eng::Object& enemy = tank("EasyTank", "EasyTank", {8, 8, 0}, {0, -1});
  eng::Object& b = shot(weapons.enemy, {8, 7, 0}, {0, -1}, &enemy);
  engine->remove(enemy);
  steps(1);
  // The bullet's reference to its shooter empties by itself. Removing the bullet afterwards must
  // work with no gun left to give the place back to.
  EXPECT_FALSE(b.get<Bullet>()->tank);
  engine->remove(b);
  steps(1);
  EXPECT_TRUE(bullets->children().empty());
}

}  // namespace
}  // namespace gunstest
