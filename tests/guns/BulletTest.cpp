/*
 * Checks what a bullet does between template and removal: its flight, its meeting with another
 * bullet, and its hits on tanks, the player's shield and the field's border. The tank tests place
 * a target and a live bullet by hand and pass the contact straight to the tank handler, so no
 * frame runs and the distance between the two does not matter. The flight, meeting and border
 * tests run real physics steps instead. Results are read from the "hit" flag in the animators, the
 * messages noted by each Inbox, and the list of sounds played, which grows throughout a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunsTestSupport.h"
#include "combat/BulletDestroy.h"
#include "combat/BulletIronDestroy.h"
#include "combat/BulletTankDestroy.h"
#include "combat/BulletWallDestroy.h"

namespace gunstest {
namespace {

class BulletTest : public GunsTest {
 protected:
  // The bullet's tank handler alone, as a contact reaches it.
  static void touchTank(eng::Object& bullet, eng::Object& target) {
    bullet.get<BulletTankDestroy>()->onTriggerEnter(target);
  }
  // Lives and bonus are put into the animator's parameters, since that is where a hit reads them.
  // The Inbox writes "lives" back on SetLives, so repeated hits count down, but it merely notes
  // SetBonus.
  eng::Object& enemy(const char* name, int32_t lives, int32_t bonus = 0) {
    eng::Object& t = tank(name, "EasyTank", {4, 6, 0}, {0, -1});
    anim(t).setInt("lives", lives);
    anim(t).setInt("bonus", bonus);
    return t;
  }
  // Score pop-up templates, waiting under the hidden holder.
  void popUps() {
    // As children of the holder, the templates do not appear among the engine's roots, so
    // popUpsShown() sees just the copies.
    gc->score100 = engine->create("PopUp100", holder);
    gc->score200 = engine->create("PopUp200", holder);
    gc->score300 = engine->create("PopUp300", holder);
    gc->score400 = engine->create("PopUp400", holder);
  }
  // Pop-ups copied into the scene, by name, at their places.
  std::vector<std::string> popUpsShown() const {
    std::vector<std::string> out;
    // Pop-ups already being removed are skipped, so a copy left from an earlier case cannot be
    // counted. Coordinates are cut to whole numbers, giving entries such as "PopUp400@4,6".
    for (eng::Object* o : engine->roots())
      if (o->nameContains("PopUp") && !o->removing())
        out.push_back(o->name() + "@" + std::to_string(static_cast<int>(o->position().x)) + "," +
                      std::to_string(static_cast<int>(o->position().y)));
    return out;
  }
};

TEST_F(BulletTest, TemplatesAreInertAndNamedOnlyAsBullets) {
  struct Case {
    eng::TemplateRef kind;
    bool friendly, breaksSteel;
  };
  const Case cases[] = {{weapons.weak, true, false},
                        {weapons.fast, true, false},
                        {weapons.strong, true, true},
                        {weapons.enemy, false, false},
                        {weapons.enemyFast, false, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.kind);
    eng::Object& t = *c.kind.get();
    SCOPED_TRACE(t.name());
    EXPECT_TRUE(t.nameContains("Bullet"));
    // Objects are told apart by words contained in their names, so a bullet whose name held one of
    // these words could be taken for a tank, a wall or a power-up.
    for (const char* word : {"Tank", "Player", "Wall", "Iron", "Eagle", "PowerUp", "Generated"})
      EXPECT_FALSE(t.nameContains(word)) << word;
    EXPECT_TRUE(t.get<Bullet>()->isTemplate);
    EXPECT_EQ(t.get<Bullet>()->isFriendly, c.friendly);
    EXPECT_EQ(t.get<BulletTankDestroy>()->isFriendly, c.friendly);
    // Each template carries exactly one of the two wall handlers: the steel-breaking one has
    // BulletIronDestroy, the others BulletWallDestroy.
    EXPECT_EQ(t.get<BulletIronDestroy>() != nullptr, c.breaksSteel);
    EXPECT_EQ(t.get<BulletWallDestroy>() != nullptr, !c.breaksSteel);
  }
}

TEST_F(BulletTest, FlightFollowsSpeedAndDirectionUntilHit) {
  struct Case {
    const char* name;
    eng::TemplateRef kind;
    eng::Vec2 dir;
    bool live, exploding;
    eng::Vec2 after;  // after four steps from (0, 0)
  };
  // Four steps last 0.08 s. The weak bullet covers 1 unit in that time, or 12.5 units a second;
  // the fast and strong ones cover 1.6, or 20 units a second.
  const Case cases[] = {
      {"weak up", weapons.weak, {0, 1}, true, false, {0, 1}},
      {"fast left", weapons.fast, {-1, 0}, true, false, {-1.6f, 0}},
      {"strong down", weapons.strong, {0, -1}, true, false, {0, -1.6f}},
      {"still a template", weapons.weak, {1, 0}, false, false, {0, 0}},
      {"exploding", weapons.fast, {1, 0}, true, true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object& b = engine->instantiate(*c.kind.get(), {0, 0, 0}, 0, bullets);
    anim(b).setFloat("input_x", c.dir.x);
    anim(b).setFloat("input_y", c.dir.y);
    // A copy starts as a template like its source and stands still until this message arrives; the
    // "still a template" case leaves it out.
    if (c.live) b.send("SetIsTemplate", false);
    anim(b).setBool("hit", c.exploding);
    steps(4);
    EXPECT_NEAR(b.position().x, c.after.x, 1e-5);
    EXPECT_NEAR(b.position().y, c.after.y, 1e-5);
    engine->remove(b);
    // One frame passes between cases, so the removed bullet is out of the way before the next one
    // starts from the same point.
    steps(1);
  }
}

TEST_F(BulletTest, BulletsThatMeetBothVanishAndFreeTheirGuns) {
  eng::Object& left = tank("Player", "PlayerTank", {-9, 0, 0}, {1, 0});
  eng::Object& right = tank("EasyTank", "EasyTank", {9, 0, 0}, {-1, 0});
  Shooting& a = armed(left, false);
  Shooting& b = armed(right, true);
  // The bullets below are made by the test and not fired by the guns, so each gun is given the one
  // shot that its bullet must hand back.
  a.alreadyShot = b.alreadyShot = 1;
  a.isTemplate = b.isTemplate = true;  // no further shots
  // Closing 0.8 a step, they stand 0.4 apart one step and would be past each other the next.
  shot(weapons.fast, {-8, 0, 0}, {1, 0}, &left);
  shot(weapons.enemyFast, {8.4f, 0, 0}, {-1, 0}, &right);
  bool exploded = false;
  // The gap starts at 16.4 units and 20 steps close 16 of them, so 40 frames are ample. The flag
  // is sampled after every frame because no bullet is left to ask at the end.
  for (int i = 0; i < 40 && !bullets->children().empty(); ++i) {
    steps(1);
    for (eng::Object* o : bullets->children()) exploded = exploded || hit(*o);
  }
  EXPECT_TRUE(bullets->children().empty());
  EXPECT_FALSE(exploded);
  EXPECT_EQ(a.alreadyShot, 0);
  EXPECT_EQ(b.alreadyShot, 0);
  EXPECT_TRUE(played().empty());
}

TEST_F(BulletTest, BulletsHurtOnlyTheOtherSide) {
  struct Case {
    const char* name;
    bool friendly;
    const char* target;
    bool hits;
  };
  const Case cases[] = {
      {"player's on an enemy", true, "EasyTank", true},
      {"player's on the player", true, "Player", false},
      {"enemy's on an enemy", false, "MediumTank", false},
      {"enemy's on the player", false, "Player", true},
      {"player's on the base", true, "Eagle", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every target gets the same animation machine, the base included, so the name alone decides
    // whose side it is on.
    eng::Object& t = tank(c.target, "EasyTank", {0, 0, 0}, {0, 1});
    eng::Object& b = shot(c.friendly ? weapons.weak : weapons.enemy, {0, 1, 0}, {0, 1});
    touchTank(b, t);
    EXPECT_EQ(hit(b), c.hits);
    EXPECT_EQ(hit(t), c.hits);
    engine->remove(b);
    engine->remove(t);
  }
}

TEST_F(BulletTest, EnemyWithFourLivesTakesThreeHitsAndExplodesOnTheFourth) {
  popUps();
  eng::Object& t = enemy("StrongTank", 4);
  for (int i = 0; i < 4; ++i) {
    eng::Object& b = shot(weapons.weak, {4, 7, 0}, {0, -1});
    touchTank(b, t);
    EXPECT_TRUE(hit(b));
    engine->remove(b);
  }
  // Each hit clears the bonus first, then sends the lives left: 4 becomes 3, 2 and 1. The fourth
  // hit finds one life, sends no SetLives and sets the tank's "hit" flag instead.
  EXPECT_EQ(inbox(t), (std::vector<std::string>{"SetBonus 0", "SetLives 3", "SetBonus 0", "SetLives 2", "SetBonus 0",
                                               "SetLives 1", "SetBonus 0"}));
  EXPECT_TRUE(hit(t));
  EXPECT_EQ(played(), (std::vector<std::string>{"ArmourHit", "ArmourHit", "ArmourHit", "EnemyExplosion"}));
  EXPECT_EQ(gc->tank4, 1);
  EXPECT_EQ(gc->score, 400);
  EXPECT_EQ(popUpsShown(), std::vector<std::string>{"PopUp400@4,6"});
}

TEST_F(BulletTest, DestroyedEnemyCountsByTheFirstKindInItsName) {
  popUps();
  struct Case {
    const char* name;
    int32_t counts[4];
    int32_t score;
    const char* popUp;
  };
  // The order in which the kinds are tried decides, not their place in the name: "StrongTank
  // EasyTank" counts as easy. A tank of no known kind still explodes, but brings no count, score
  // or pop-up.
  const Case cases[] = {
      {"EasyTank", {1, 0, 0, 0}, 100, "PopUp100@4,6"},
      {"Enemy FastTank 3", {0, 1, 0, 0}, 200, "PopUp200@4,6"},
      {"MediumTank", {0, 0, 1, 0}, 300, "PopUp300@4,6"},
      {"StrongTank", {0, 0, 0, 1}, 400, "PopUp400@4,6"},
      {"StrongTank EasyTank", {1, 0, 0, 0}, 100, "PopUp100@4,6"},
      {"OddTank", {0, 0, 0, 0}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters and the score live in the shared controller and add up, so each case starts
    // them from zero.
    gc->tank1 = gc->tank2 = gc->tank3 = gc->tank4 = gc->score = 0;
    for (eng::Object* o : engine->roots())
      if (o->nameContains("PopUp")) engine->remove(*o);
    eng::Object& t = enemy(c.name, 1);
    eng::Object& b = shot(weapons.fast, {4, 7, 0}, {0, -1});
    touchTank(b, t);
    EXPECT_TRUE(hit(t));
    EXPECT_EQ((std::vector<int32_t>{gc->tank1, gc->tank2, gc->tank3, gc->tank4}),
              std::vector<int32_t>(std::begin(c.counts), std::end(c.counts)));
    EXPECT_EQ(gc->score, c.score);
    EXPECT_EQ(popUpsShown(), c.popUp ? std::vector<std::string>{c.popUp} : std::vector<std::string>{});
    engine->remove(b);
    engine->remove(t);
  }
}

TEST_F(BulletTest, CarrierHandsItsPowerUpOverOnTheFirstHit) {
  eng::Object& t = enemy("MediumTank", 3, 4);
  for (int i = 0; i < 2; ++i) {
    eng::Object& b = shot(weapons.weak, {4, 7, 0}, {0, -1});
    touchTank(b, t);
    engine->remove(b);
  }
  // ShowPowerUp goes out on both hits, carrying the bonus at that moment: 4, then 0 once the first
  // hit has cleared it. The Inbox does not store the bonus, so the cleared parameter comes from
  // the hit itself.
  EXPECT_EQ(powerUpInbox->got, (std::vector<std::string>{"ShowPowerUp 4", "ShowPowerUp 0"}));
  EXPECT_EQ(anim(t).getInt("bonus"), 0);
  EXPECT_EQ(anim(t).getInt("lives"), 1);
  EXPECT_FALSE(hit(t));
}

TEST_F(BulletTest, ExplodingTankTakesNoFurtherBullet) {
  eng::Object& t = enemy("EasyTank", 1, 2);
  anim(t).setBool("hit", true);
  eng::Object& b = shot(weapons.weak, {4, 7, 0}, {0, -1});
  touchTank(b, t);
  // The bullet flies on as if nothing were there, and the carrier's bonus of 2 is not handed out.
  EXPECT_FALSE(hit(b));
  EXPECT_TRUE(powerUpInbox->got.empty());
  EXPECT_TRUE(inbox(t).empty());
}

TEST_F(BulletTest, PlayersShieldTakesTheHitWhole) {
  struct Case {
    bool shield;
    std::vector<std::string> messages, sounds;
  };
  const Case cases[] = {
      {true, {}, {}},
      {false, {"Hit"}, {"PlayerExplosion"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shield ? "shielded" : "bare");
    eng::Object& p = tank("Player", "PlayerTank", {0, -12, 0}, {0, 1});
    anim(p).setBool("shield", c.shield);
    // Sounds of earlier cases stay in the list, so the case compares just what was added after
    // this count.
    const size_t before = played().size();
    eng::Object& b = shot(weapons.enemy, {0, -11, 0}, {0, -1});
    touchTank(b, p);
    // The bullet is spent either way; the shield merely keeps the hit from the player, with no
    // message and no sound.
    EXPECT_TRUE(hit(b));
    EXPECT_EQ(hit(p), !c.shield);
    EXPECT_EQ(inbox(p), c.messages);
    EXPECT_EQ(playedSince(before), c.sounds);
    engine->remove(b);
    engine->remove(p);
  }
}

TEST_F(BulletTest, BorderStopsBulletsAndOnlyThePlayersSound) {
  eng::Object& side = engine->create("Border Top");
  side.setPosition({0, 14, 0});
  auto& body = side.add<eng::Body>();
  body.category = layers::kBorder;
  body.mask = layers::kTank | layers::kBullet;
  body.addBox({30, 2});
  addBorderBulletStops(side);
  eng::Object& mine = shot(weapons.fast, {-3, 11, 0}, {0, 1});
  eng::Object& theirs = shot(weapons.enemy, {3, 11, 0}, {0, 1});
  // From y = 11 the fast bullet would reach 14.2 in eight steps of 0.4. Staying below 13, the
  // border's lower edge, shows that it stopped on contact.
  steps(8);
  EXPECT_TRUE(hit(mine));
  EXPECT_TRUE(hit(theirs));
  EXPECT_LT(mine.position().y, 13);
  EXPECT_EQ(played(), std::vector<std::string>{"SteelHit"});
  // These frames let the explosions play out, after which the bullets remove themselves from the
  // folder.
  steps(20);
  EXPECT_TRUE(bullets->children().empty());
  EXPECT_TRUE(side.get<BulletDestroy>() != nullptr);
}

}  // namespace
}  // namespace gunstest
