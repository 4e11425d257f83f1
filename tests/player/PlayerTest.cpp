/*
 * Checks the player's tank on its own: the gun that goes with its level, the power-ups, the
 * shield's countdown, the lives and their display. The fixture equips one tank through the scene's
 * own wiring, and tests act on it by messages or by pickUp(), while Recorders on the tank and the
 * power-up note what is sent to them. Some effects show at once and others at the next frame, so
 * the place of frames() among the checks matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameControl.h"
#include "combat/Player.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "foundations/ArgsPointer.h"
#include "scenes/BattlePlayer.h"
#include "scenes/BattleWeapons.h"
#include "support/GameResources.h"

namespace {

// Notes, in order, the messages that the tank's gun and the power-up get.
struct Recorder : eng::Behaviour<Recorder> {
  std::vector<std::string> got;
  static void declareMessages(eng::Messages<Recorder>& m) {
    m.on("SetBullet", &Recorder::SetBullet)
        .on("SetMaxBullets", &Recorder::SetMaxBullets)
        .on("DestroyAllTanks", &Recorder::DestroyAllTanks)
        .on("FreezeTime", &Recorder::FreezeTime)
        .on("HidePowerUp", &Recorder::HidePowerUp);
  }
  void SetBullet(eng::TemplateRef t) { got.push_back("SetBullet " + (t.get() ? t.get()->name() : "-")); }
  void SetMaxBullets(int32_t n) { got.push_back("SetMaxBullets " + std::to_string(n)); }
  void DestroyAllTanks() { got.push_back("DestroyAllTanks"); }
  void FreezeTime() { got.push_back("FreezeTime"); }
  void HidePowerUp() { got.push_back("HidePowerUp"); }
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Services s = eng::Services::forTests();
    s.resources = gameResources();
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    gc = &engine->create("GameControl").add<GameControl>();
    eng::Object& templates = engine->create("Templates");
    // The templates are children of this inactive folder, not roots, so popUps() counts only the
    // copies.
    templates.setActive(false);
    weapons.weak = engine->create("BulletWeak", &templates);
    weapons.fast = engine->create("BulletFast", &templates);
    weapons.strong = engine->create("BulletStrong", &templates);
    gc->score500 = engine->create("PopUp500", &templates);
    livesText = &engine->create("PlayerLives");
    livesText->add<eng::Text>();
    tank = &engine->create("PlayerTank");
    tank->add<eng::Animator>("PlayerTank");
    gun = &tank->add<Shooting>();
    gun->isTemplate = true;  // never fires here
    // Sits on the same object as the gun, so both get SetBullet and SetMaxBullets: the gun acts on
    // them and the recorder notes them.
    gunInbox = &tank->add<Recorder>();
    equipPlayerState(*engine, *tank, weapons, *livesText);
    player = tank->get<Player>();
    powerUp = &engine->create("PowerUp");
    powerUp->setPosition({3, -5, 0});
    powerUp->setRotation(90);
    powerUp->add<eng::Animator>("PowerUp");
    powerUpInbox = &powerUp->add<Recorder>();
  }
  // Declared first, the engine would otherwise be destroyed after the other members. The raw
  // pointers below must not be used from here on.
  void TearDown() override { engine.reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(0.02);
  }
  // Fifty frames make a second; the 0.5 rounds to the nearest frame, so 5.9 gives 295 even if the
  // product lands just below it.
  void seconds(double s) { frames(static_cast<int>(s * 50 + 0.5)); }
  // Calls the trigger by hand, so no bodies have to meet. The one power-up can be picked up again
  // and again, as its recorder only notes HidePowerUp.
  void pickUp(float bonus) {
    powerUp->get<eng::Animator>()->setFloat("bonus", bonus);
    player->onTriggerEnter(*powerUp);
  }
  bool shieldOn() const {
    const bool picture = player->shieldAnim->getBool("isOn");
    EXPECT_EQ(picture, tank->get<eng::Animator>()->getBool("shield"));
    return picture;
  }
  const std::string& shownLives() const { return livesText->get<eng::Text>()->text; }
  int popUps() const {
    int n = 0;
    // Besides counting, expects each pop-up at the power-up's position and rotation from SetUp().
    for (eng::Object* o : engine->roots())
      if (o->name() == "PopUp500" && !o->removing()) {
        ++n;
        EXPECT_FLOAT_EQ(o->position().x, 3);
        EXPECT_FLOAT_EQ(o->position().y, -5);
        EXPECT_FLOAT_EQ(o->rotation(), 90);
      }
    return n;
  }

  std::unique_ptr<eng::Engine> engine;
  GameControl* gc = nullptr;
  BattleWeapons weapons;
  eng::Object* livesText = nullptr;
  eng::Object* tank = nullptr;
  Shooting* gun = nullptr;
  Recorder* gunInbox = nullptr;
  Player* player = nullptr;
  eng::Object* powerUp = nullptr;
  Recorder* powerUpInbox = nullptr;
};

TEST_F(PlayerTest, SceneWiringPutsTheShieldOnAChildOfTheTank) {
  EXPECT_EQ(player->bulletWeak, weapons.weak);
  EXPECT_EQ(player->bulletFast, weapons.fast);
  EXPECT_EQ(player->bulletStrong, weapons.strong);
  ASSERT_TRUE(player->shieldAnim);
  EXPECT_EQ(player->shieldAnim->machine, "Shield");
  EXPECT_EQ(player->shieldAnim.object().get()->parent(), tank);
  EXPECT_EQ(player->playerLives.get(), livesText->get<eng::Text>());
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->lives, 3);
  EXPECT_EQ(player->shieldTime, 0);
}

TEST_F(PlayerTest, LevelTableEquipsTheGunEveryFrame) {
  player->level = 4;  // the start sets it back
  frames(1);
  EXPECT_EQ(player->level, 1);
  struct Case {
    int32_t level;
    const char* bullet;
    int32_t max;
    std::vector<std::string> sent;
  };
  // The rows share one tank and run in this order. At levels 5 and 9 nothing is sent, so the gun
  // holds the strong bullet and the limit of 2 only because the level-4 row came before.
  const Case cases[] = {
      {1, "BulletWeak", 1, {"SetBullet BulletWeak", "SetMaxBullets 1"}},
      {2, "BulletFast", 1, {"SetBullet BulletFast", "SetMaxBullets 1"}},
      {3, "BulletFast", 2, {"SetBullet BulletFast", "SetMaxBullets 2"}},
      {4, "BulletStrong", 2, {"SetBullet BulletStrong", "SetMaxBullets 2"}},
      {5, "BulletStrong", 2, {}},  // keeps the level-4 equipment
      {9, "BulletStrong", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    tank->send("SetLevel", c.level);
    gunInbox->got.clear();
    frames(1);
    EXPECT_EQ(gunInbox->got, c.sent);
    ASSERT_TRUE(gun->bullet.get());
    EXPECT_EQ(gun->bullet.get()->name(), c.bullet);
    EXPECT_EQ(gun->maxBulletsAtOneTime, c.max);
    EXPECT_EQ(tank->get<eng::Animator>()->getInt("level"), c.level);
  }
}

TEST_F(PlayerTest, UpgradeAtLevelFourKeepsTheStrongBullet) {
  // Lets the player's start run first; it sets the level to 1, so a SetLevel sent earlier would be
  // lost.
  frames(1);
  tank->send("SetLevel", int32_t{4});
  frames(1);
  pickUp(1);
  frames(1);
  EXPECT_EQ(player->level, 5);
  EXPECT_EQ(gun->bullet, weapons.strong);
  EXPECT_EQ(gun->maxBulletsAtOneTime, 2);
  EXPECT_EQ(tank->get<eng::Animator>()->getInt("level"), 5);
}

TEST_F(PlayerTest, EveryPickUpScoresFiveHundredAndHidesThePowerUp) {
  frames(1);
  struct Case {
    float bonus;
    int32_t level, lives;
    bool shield;
    std::vector<std::string> sent;
  };
  // The number is rounded, ties to even: 2.5 becomes 2 and destroys the tanks, 3.5 becomes 4 and
  // gives the shield, 0.6 becomes 1 and upgrades. DestroyAllTanks and FreezeTime come ahead of
  // HidePowerUp.
  const Case cases[] = {
      {0, 1, 3, false, {"HidePowerUp"}},
      {1, 2, 3, false, {"HidePowerUp"}},
      {2, 1, 3, false, {"DestroyAllTanks", "HidePowerUp"}},
      {3, 1, 3, false, {"FreezeTime", "HidePowerUp"}},
      {4, 1, 3, true, {"HidePowerUp"}},
      {5, 1, 4, false, {"HidePowerUp"}},
      {7, 1, 3, false, {"HidePowerUp"}},  // a number no kind has
      {2.5f, 1, 3, false, {"DestroyAllTanks", "HidePowerUp"}},  // halfway goes to even
      {3.5f, 1, 3, true, {"HidePowerUp"}},
      {0.6f, 2, 3, false, {"HidePowerUp"}},
  };
  int shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    player->level = 1;
    player->lives = 3;
    player->shieldTime = 0;
    // Drops the countdown a shield row began, so no later row inherits it.
    player->stopAllRoutines();
    powerUpInbox->got.clear();
    const int32_t before = gc->score;
    pickUp(c.bonus);
    EXPECT_EQ(gc->score - before, 500);
    // No frame runs between the rows, so earlier pop-ups are still there and the count grows by
    // one each time.
    EXPECT_EQ(popUps(), ++shown);
    EXPECT_EQ(powerUpInbox->got, c.sent);
    EXPECT_EQ(player->level, c.level);
    EXPECT_EQ(player->lives, c.lives);
    EXPECT_EQ(player->shieldTime, c.shield ? 15 : 0);
  }
}

TEST_F(PlayerTest, OnlyPowerUpsArePickedUp) {
  eng::Object& other = engine->create("BulletFast");
  // Has the power-up's animation machine and the extra-life number; a player that went by those
  // alone would end with 4 lives.
  other.add<eng::Animator>("PowerUp").setFloat("bonus", 5);
  player->onTriggerEnter(other);
  EXPECT_EQ(gc->score, 0);
  EXPECT_EQ(player->lives, 3);
  EXPECT_EQ(popUps(), 0);
}

TEST_F(PlayerTest, PickUpWithoutPopUpTemplateStillScores) {
  gc->score500 = eng::TemplateRef{};
  pickUp(0);
  EXPECT_EQ(gc->score, 500);
  EXPECT_EQ(popUps(), 0);
  EXPECT_EQ(powerUpInbox->got, std::vector<std::string>{"HidePowerUp"});
}

TEST_F(PlayerTest, ShieldLastsItsSeconds) {
  frames(1);
  tank->send("SetShield", int32_t{6});
  EXPECT_TRUE(shieldOn());
  // One comes off at each whole second: after 5.9 s five have gone, leaving 1. The next 0.2 s
  // passes the sixth and ends the shield.
  seconds(5.9);
  EXPECT_EQ(player->shieldTime, 1);
  EXPECT_TRUE(shieldOn());
  seconds(0.2);
  EXPECT_EQ(player->shieldTime, 0);
  EXPECT_FALSE(shieldOn());
  // A later shield starts a countdown of its own.
  tank->send("SetShield", int32_t{2});
  EXPECT_TRUE(shieldOn());
  seconds(2.1);
  EXPECT_FALSE(shieldOn());
}

TEST_F(PlayerTest, ShieldPickUpDuringAShieldRestartsTheOneCountdown) {
  frames(1);
  tank->send("SetShield", int32_t{6});
  seconds(2.5);
  EXPECT_EQ(player->shieldTime, 4);
  // Falls between two ticks, at 2.5 s. The time becomes 15 but the beat stays, so the tick at 3 s
  // already makes it 14.
  pickUp(4);
  EXPECT_EQ(player->shieldTime, 15);
  seconds(1);  // a second countdown would take two
  EXPECT_EQ(player->shieldTime, 14);
  // Reaches 16.9 s: the ticks from 4 to 16 took 13 more, leaving 1. The tick at 17 s ends the
  // shield, 14.5 s after the pick-up.
  seconds(13.4);  // the running countdown ticks on the whole seconds from its start
  EXPECT_EQ(player->shieldTime, 1);
  EXPECT_TRUE(shieldOn());
  seconds(0.2);
  EXPECT_EQ(player->shieldTime, 0);
  EXPECT_FALSE(shieldOn());
}

TEST_F(PlayerTest, LivesDisplayFollowsAtTheNextFrame) {
  frames(1);
  EXPECT_EQ(shownLives(), "3");
  struct Case {
    const char* what;
    int32_t lives;
  };
  // Each row builds on the one before: 3 less a hit is 2, an extra life makes 3 again, then
  // SetLives puts 7 and 0. In the first two rows the number is only the expected result.
  const Case cases[] = {{"hit", 2}, {"extra life", 3}, {"set", 7}, {"set low", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = shownLives();
    const std::string w = c.what;
    if (w == "hit") tank->send("Hit");
    else if (w == "extra life") pickUp(5);
    else tank->send("SetLives", c.lives);
    // The text is written during the frame, so right after the message the old one must still
    // stand.
    EXPECT_EQ(shownLives(), before);
    frames(1);
    EXPECT_EQ(shownLives(), std::to_string(c.lives));
  }
}

TEST_F(PlayerTest, GetLivesAfterThreeHitsAnswersZero) {
  frames(1);
  for (int i = 0; i < 3; ++i) tank->send("Hit");
  // Starts with two values: the answer has to replace the whole list, giving {0} and not {0, 8}.
  ArgsPointer<int32_t> box({7, 8});
  tank->send("GetLives", eng::box(box));
  EXPECT_EQ(box.Args(), std::vector<int32_t>{0});
  tank->send("SetLives", int32_t{3});
  tank->send("GetLives", eng::box(box));
  EXPECT_EQ(box.Args(), std::vector<int32_t>{3});
}

}  // namespace
