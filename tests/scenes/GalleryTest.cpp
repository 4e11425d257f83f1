/*
 * Plays the Gallery scene headless for 240 frames, four seconds of game time, and notes in each
 * frame which animation machines exist and which state each animator is in. The notes are judged
 * after the last frame: the log must be empty, each listed machine must have appeared, and an
 * exploding tank must have changed state.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "scenes/Scenes.h"
#include "support/GameResources.h"

namespace {

// The test services with the game's own resources put in, so that a missing picture or machine can
// show up in the log.
eng::Services gameServices() {
  eng::Services s = eng::Services::forTests();
  s.resources = gameResources();
  return s;
}

TEST(Gallery, EveryMachineAndPictureLoadsAndPlays) {
  eng::Engine engine(gameServices());
  eng::installHeadlessMedia(engine);
  scenes::registerAll(engine);
  ASSERT_TRUE(engine.loadSceneNow("Gallery"));
  std::set<std::string> machines;
  std::map<eng::Animator*, std::set<std::string>> statesSeen;
  for (int f = 0; f < 240; ++f) {
    engine.frame(1.0 / 60);
    // Asked anew in each frame, so objects that appear while the scene plays are counted too.
    for (eng::Object* o : engine.allObjects(true))
      if (auto* a = o->get<eng::Animator>()) {
        machines.insert(a->machine);
        statesSeen[a].insert(std::string(a->stateName()));
      }
  }
  // The cast isn't checked at run time: it relies on Services::forTests() supplying a MemoryLog.
  const auto& log = static_cast<eng::MemoryLog&>(engine.log());
  for (const auto& line : log.lines()) ADD_FAILURE() << line;
  // Every machine of the game is on show.
  for (const char* m : {"PlayerTank", "EasyTank", "FastTank", "MediumTank", "StrongTank", "BulletWeak", "BulletFast",
                        "BulletStrong", "Shield", "SpawnEffect", "EagleBase", "BrickWall", "SteelWall", "BushCell",
                        "IceCell", "WaterCell", "PowerUp", "PopUp100", "PopUp500"})
    EXPECT_TRUE(machines.count(m)) << m;
  // The one-shot animations replay: an exploding tank passes through more than one state.
  bool replayed = false;
  for (const auto& [a, states] : statesSeen)
    if (a->machine == "EasyTank" && states.size() > 1) replayed = true;
  EXPECT_TRUE(replayed);
}

}  // namespace
