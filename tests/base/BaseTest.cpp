// The base: which contacts destroy it, the winding-up of the game, and the rising caption.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/Eagle.h"
#include "battle/GameControl.h"
#include "battle/GameOverText.h"
#include "battle/MapLoad.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "scenes/BattleBase.h"
#include "scenes/StartScene.h"
#include "support/GameResources.h"
#include "support/TempDir.h"

namespace {

// Notes the messages the player's tank gets.
struct Inbox : eng::Behaviour<Inbox> {
  // Each message is kept as its name and value in order of arrival, so one comparison of the whole
  // list also catches a wrong order, a repeat or an extra message.
  std::vector<std::string> got;
  static void declareMessages(eng::Messages<Inbox>& m) {
    m.on("SetLevel", &Inbox::SetLevel).on("SetLives", &Inbox::SetLives).on("SetIsTemplate", &Inbox::SetIsTemplate);
  }
  void SetLevel(int32_t v) { got.push_back("SetLevel " + std::to_string(v)); }
  void SetLives(int32_t v) { got.push_back("SetLives " + std::to_string(v)); }
  void SetIsTemplate(bool v) { got.push_back(std::string("SetIsTemplate ") + (v ? "true" : "false")); }
};

// Builds the battle's objects by hand for each test. Tests call the base's onTriggerEnter
// themselves, so no bullet has to fly, and then step the engine only as far as they need.
class BaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir.path();
    s.resources = gameResources();
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    addMenuSurvivors(*engine);
    // Tests count the sounds played, so sound is switched on here rather than left at whatever the
    // setting held.
    Settings::control->IsSoundOn = true;
    gc = &engine->create("GameControl").add<GameControl>();
    walls = &engine->create("Generated Walls");
    enemies = &engine->create("Generated Enemies");
    bullets = &engine->create("Generated Bullets");
    player = &engine->create("Player");
    inbox = &player->add<Inbox>();
    tally = &engine->create("CountTanks");
    // Hidden at the start, so that finding it active later proves the winding-up showed it.
    tally->setActive(false);
    canvas = &engine->create("Canvas");
    eagle = &engine->create("Eagle");
    eagle->add<eng::Animator>("EagleBase");
    auto& map = eagle->add<MapLoad>();
    // The same three folders that the FinishGame test fills and then expects to find empty.
    map.generatedWallFolder = walls;
    map.generatedEnemyFolder = enemies;
    map.generatedBulletFolder = bullets;
    equipBase(*engine, *eagle, *player, *canvas, *gc, tally);
    // The fixture adds neither an Eagle nor a caption itself, so both are looked up only after
    // equipBase has run.
    base = eagle->get<Eagle>();
    caption = gc->GameOverText.get();
  }

  eng::Object& bullet() {
    eng::Object& b = engine->create("BulletWeak", bullets);
    b.add<eng::Animator>("BulletWeak");
    return b;
  }
  bool destroyed() const { return eagle->get<eng::Animator>()->getBool("isDestroyed"); }
  static bool hit(eng::Object& o) { return o.get<eng::Animator>()->getBool("hit"); }
  size_t sounds() const { return engine->system<eng::AudioSystem>()->recording()->played().size(); }
  float height() const { return caption->get<eng::RectLayout>()->localPosition().y; }
  // Each frame is 0.02 s, so 50 frames make one second of game time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(0.02);
  }

  // Members are destroyed in reverse order, so the engine goes before the directory it was given
  // as its dataDir.
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  GameControl* gc = nullptr;
  eng::Object* walls = nullptr;
  eng::Object* enemies = nullptr;
  eng::Object* bullets = nullptr;
  eng::Object* player = nullptr;
  Inbox* inbox = nullptr;
  eng::Object* tally = nullptr;
  eng::Object* canvas = nullptr;
  eng::Object* eagle = nullptr;
  Eagle* base = nullptr;
  eng::Object* caption = nullptr;
};

TEST_F(BaseTest, ABulletDestroysTheBaseOnceWithOneSound) {
  // Stops the test here if there is no caption, since the next line dereferences it.
  ASSERT_NE(caption, nullptr);
  EXPECT_FALSE(caption->activeInHierarchy());
  eng::Object& first = bullet();
  base->onTriggerEnter(first);
  EXPECT_TRUE(hit(first));
  EXPECT_TRUE(destroyed());
  // An ASSERT, because the next line reads the first element of the list.
  ASSERT_EQ(sounds(), 1u);
  EXPECT_EQ(engine->system<eng::AudioSystem>()->recording()->played()[0].clip, "BaseDestruction");
  EXPECT_TRUE(caption->activeInHierarchy());
  EXPECT_EQ(caption->get<eng::Text>()->text, "GAME OVER");

  eng::Object& second = bullet();
  // The base is already destroyed, so this bullet is left unmarked and the count of sounds stays
  // at one.
  base->onTriggerEnter(second);
  EXPECT_FALSE(hit(second));
  EXPECT_EQ(sounds(), 1u);
}

TEST_F(BaseTest, AnExplodingBulletDoesNothing) {
  eng::Object& b = bullet();
  b.get<eng::Animator>()->setBool("hit", true);
  base->onTriggerEnter(b);
  EXPECT_FALSE(destroyed());
  EXPECT_EQ(sounds(), 0u);
  EXPECT_FALSE(caption->activeInHierarchy());
}

TEST_F(BaseTest, ATankTouchingTheBaseDoesNothing) {
  eng::Object& tank = engine->create("EnemyTank");
  // The tank has an Animator as a bullet does, so merely having one must not count as a hit.
  tank.add<eng::Animator>("EasyTank");
  base->onTriggerEnter(tank);
  EXPECT_FALSE(destroyed());
  EXPECT_FALSE(caption->activeInHierarchy());
}

TEST_F(BaseTest, NoBulletCountsOnceTheGameIsOver) {
  // Only the flag is set, without any winding-up, so the refusal can come from nothing else.
  gc->isGameOver = true;
  eng::Object& b = bullet();
  base->onTriggerEnter(b);
  EXPECT_FALSE(hit(b));
  EXPECT_FALSE(destroyed());
}

TEST_F(BaseTest, FinishGameResetsThePlayerEmptiesTheFieldAndShowsTheTally) {
  // With the bullet below, each folder holds one child, so the checks for empty folders mean
  // something.
  engine->create("Wall", walls);
  engine->create("EasyTank", enemies);
  eng::Object& b = bullet();
  base->onTriggerEnter(b);
  // Sent directly, without waiting for the destruction animation; the next test covers that path.
  eagle->send("FinishGame");
  frames(1);
  EXPECT_EQ(inbox->got, (std::vector<std::string>{"SetLevel 1", "SetLives 3", "SetIsTemplate false"}));
  EXPECT_TRUE(walls->children().empty());
  EXPECT_TRUE(enemies->children().empty());
  EXPECT_TRUE(bullets->children().empty());
  EXPECT_TRUE(gc->isGameOver);
  EXPECT_TRUE(gc->isStopMovingSound);
  EXPECT_FALSE(destroyed());
  EXPECT_FALSE(caption->activeInHierarchy());
  EXPECT_TRUE(tally->activeInHierarchy());
}

TEST_F(BaseTest, TheDestructionAnimationWindsUpTheGame) {
  eng::Object& b = bullet();
  base->onTriggerEnter(b);
  // 75 frames are 1.5 s, and nothing here sends FinishGame, so the game must end through the
  // frames alone.
  frames(75);  // the blast lasts about 1.2 s
  EXPECT_TRUE(gc->isGameOver);
  EXPECT_TRUE(tally->activeInHierarchy());
  EXPECT_FALSE(destroyed());
}

TEST_F(BaseTest, TheCaptionRisesFromTheBottomEachTimeItIsShown) {
  caption->setActive(true);
  EXPECT_FLOAT_EQ(height(), -600);
  // 0.6 s, about half of the rise, so the height must lie strictly between its two ends.
  frames(30);
  EXPECT_GT(height(), -600);
  EXPECT_LT(height(), -10);
  frames(40);  // past the 1.2 s of the rise
  EXPECT_FLOAT_EQ(height(), -10);

  caption->setActive(false);
  caption->setActive(true);
  // Checked before any frame runs: showing the caption again must put it back at the bottom at
  // once.
  EXPECT_FLOAT_EQ(height(), -600);
  frames(70);
  EXPECT_FLOAT_EQ(height(), -10);
}

TEST_F(BaseTest, TheRiseTakesAboutOnePointTwoSeconds) {
  caption->setActive(true);
  frames(55);  // 1.1 s
  EXPECT_LT(height(), -10);
  // 1.3 s in all, so the end of the rise is pinned between 1.1 s and 1.3 s.
  frames(10);
  EXPECT_FLOAT_EQ(height(), -10);
}

TEST_F(BaseTest, APausedGameHoldsTheCaption) {
  caption->setActive(true);
  frames(5);
  const float held = height();
  // Frames still run at scale 0, but the 0.4 s they would add must not move the caption;
  // afterwards it goes on from where it was held.
  engine->setTimeScale(0);
  frames(20);
  EXPECT_FLOAT_EQ(height(), held);
  engine->setTimeScale(1);
  frames(5);
  EXPECT_GT(height(), held);
}

}  // namespace
