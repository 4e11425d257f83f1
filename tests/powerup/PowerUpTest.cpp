/*
 * Checks what each pick-up effect does to the game, on an engine without display or sound output.
 * The fixture builds a fresh engine for each test and hands the power-up the folder that `enemy()`
 * fills, so the effects reach the tanks through that folder. A test calls an effect directly, runs
 * frames where the effect needs time, and then reads the result from the message log, the
 * animators' `hit` flag, the recorded sounds or the `GameControl` counters.
 */
#include "combat/PowerUp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/GameControl.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "foundations/Settings.h"
#include "support/TempDir.h"
#include "support/GameResources.h"

namespace {

// Writes down what "SetIsTemplate" tells an enemy tank.
struct TemplateLog : eng::Behaviour<TemplateLog> {
  // Oldest first, one entry per message: `back()` is the tank's present state and `size()` shows
  // whether messages still arrive.
  std::vector<bool> told;
  static void declareMessages(eng::Messages<TemplateLog>& m) { m.on("SetIsTemplate", &TemplateLog::SetIsTemplate); }
  void SetIsTemplate(bool v) { told.push_back(v); }
};

struct PowerUpTest : ::testing::Test {
  // Declared before the engine, so it is destroyed after it and the folder outlives whatever uses
  // it.
  TempDir data;
  std::unique_ptr<eng::Engine> engine;
  PowerUp* power = nullptr;
  eng::Object* folder = nullptr;

  void SetUp() override {
    eng::Services s = eng::Services::forTests(7);
    s.system.dataDir = data.path();
    s.resources = gameResources();
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    engine->create("Settings").add<Settings>();
    engine->create("GameControl").add<GameControl>();
    folder = &engine->create("Generated Enemies");
    eng::Object& p = engine->create("PowerUp");
    p.add<eng::Animator>("PowerUp");
    auto& show = p.add<eng::SoundSource>("PowerUpAppear");
    power = &p.add<PowerUp>();
    // Both references are set before the first frame, so no frame sees the power-up without them.
    power->generatedEnemyFolder = *folder;
    power->powerUpShowUp = &show;
    engine->runFrames(1);
  }
  // Each enemy gets the same animator, so only the object's name can tell the kinds apart.
  TemplateLog& enemy(const char* name) {
    eng::Object& t = engine->create(name, folder);
    t.add<eng::Animator>("EasyTank");
    return t.add<TemplateLog>();
  }
  size_t plays() { return engine->system<eng::AudioSystem>()->recording()->played().size(); }
  // Rounds because the product may land just under a whole number, which a bare cast would cut by
  // a frame.
  void seconds(double s) { engine->runFrames(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(PowerUpTest, ShowsAtARandomTenthOfAUnitWithItsKindAndIgnoresNoKind) {
  power->ShowPowerUp(0);
  EXPECT_EQ(power->object().position(), PowerUp::kParking);
  EXPECT_EQ(plays(), 0u);
  for (int i = 0; i < 200; ++i) {
    power->ShowPowerUp(3);
    const eng::Vec3 p = power->object().position();
    for (float v : {p.x, p.y}) {
      EXPECT_GE(v, -12.0f);
      EXPECT_LE(v, 11.9f);
      // Ten times a tenth should be whole; the tolerance is for floats, which cannot hold most
      // tenths exactly.
      EXPECT_NEAR(v * 10, std::round(v * 10), 1e-3);
    }
  }
  EXPECT_EQ(power->bonus, 3);
  EXPECT_EQ(plays(), 200u);
  power->HidePowerUp();
  EXPECT_EQ(power->object().position(), PowerUp::kParking);
}

TEST_F(PowerUpTest, AFreezeHoldsEveryEnemyAndASecondOneRestartsTheCount) {
  TemplateLog& a = enemy("EasyTank (copy)");
  power->FreezeTime();
  engine->runFrames(1);
  // Must stop the test here: `back()` on an empty vector is undefined.
  ASSERT_FALSE(a.told.empty());
  EXPECT_TRUE(a.told.back());
  seconds(10);
  TemplateLog& late = enemy("FastTank (copy)");  // comes in during the freeze
  power->FreezeTime();
  engine->runFrames(1);
  EXPECT_TRUE(late.told.back());
  // This is 24 s after the first freeze but 14 s after the second, so only a restarted count still
  // holds the tanks.
  seconds(14);
  EXPECT_TRUE(a.told.back()) << "still frozen 14 s after the second pick-up";
  seconds(2);
  EXPECT_FALSE(a.told.back());
  EXPECT_FALSE(late.told.back());
}

TEST_F(PowerUpTest, AStageStartEndsAFreezeAtOnce) {
  TemplateLog& a = enemy("MediumTank (copy)");
  power->FreezeTime();
  engine->runFrames(2);
  power->Reset();
  // Taken after `Reset()`, so a message sent by the reset itself is not mistaken for a continued
  // freeze.
  const size_t told = a.told.size();
  engine->runFrames(3);
  EXPECT_EQ(a.told.size(), told) << "no longer frozen every frame";
  EXPECT_EQ(power->object().position(), PowerUp::kParking);
}

TEST_F(PowerUpTest, DestroyAllExplodesAndCountsEveryEnemyWhateverItsArmour) {
  enemy("StrongTank (copy)");
  enemy("EasyTank (copy)");
  enemy("Tank of no kind");
  power->DestroyAllTanks();
  GameControl& gc = *GameControl::control;
  // One EasyTank gives 100, as the next test shows, which leaves 400 for the other two.
  EXPECT_EQ(gc.score, 500);
  EXPECT_EQ(gc.tank1, 1);
  EXPECT_EQ(gc.tank4, 1);
  for (eng::Object* t : folder->children()) EXPECT_TRUE(t->get<eng::Animator>()->getBool("hit")) << t->name();
}

TEST_F(PowerUpTest, DestroyAllLeavesATankAlreadyExplodingToTheBulletThatCountedIt) {
  enemy("EasyTank (copy)");
  // With `hit` already set this tank is passed over: its counter stays 0 and the score holds only
  // the other tank's 100.
  enemy("FastTank (copy)").object().get<eng::Animator>()->setBool("hit", true);
  power->DestroyAllTanks();
  GameControl& gc = *GameControl::control;
  EXPECT_EQ(gc.tank1, 1);
  EXPECT_EQ(gc.tank2, 0);
  EXPECT_EQ(gc.score, 100);
}

}  // namespace
