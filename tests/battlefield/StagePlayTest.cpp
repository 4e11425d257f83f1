// The shipped stages played on the battle scene, headless in game time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BattleSceneSupport.h"
#include "BattlefieldTestSupport.h"
#include "battle/GameControl.h"
#include "engine/anim/Animator.h"

namespace {

// Seconds of game time until the base falls or the game is over, with nobody at the
// controls; limit when the battle is still on by then.
double idleSurvival(int stage, uint64_t seed, double limit) {
  battlefieldtest::TempDir dir;
  battlefieldtest::Battle battle(dir.path());
  battle.drawNothing();
  battle.writeMap(stage, battlefieldtest::readFile(battlefieldtest::shippedMaps() / ("map" + std::to_string(stage) + ".txt")));
  battle.start(stage, {}, seed);
  const eng::Animator* base = battle.eagle().get<eng::Animator>();
  constexpr double kFrame = 1.0 / 60.0;
  for (int frame = 1; frame * kFrame <= limit; ++frame) {
    battle.engine().frame(kFrame);
    if (base->getBool("isDestroyed") || (GameControl::control && GameControl::control->isGameOver))
      return frame * kFrame;
  }
  return limit;
}

// A newcomer who has not yet found the fire button still has a minute on the first stage:
// the enemies wander at random, so most seeds, not every one, must leave the battle on.
TEST(StagePlay, TheFirstStageStandsAMinuteWithNobodyAtTheControls) {
  int standing = 0;
  std::string lost;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    const double t = idleSurvival(1, seed, 60);
    if (t >= 60) ++standing;
    else lost += " seed " + std::to_string(seed) + " after " + std::to_string(t) + " s;";
  }
  EXPECT_GE(standing, 8) << "lost:" << lost;
}

}  // namespace
