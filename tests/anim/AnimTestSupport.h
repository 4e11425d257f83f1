#pragma once
// An engine with the simulation installed and the test machines of this folder on its
// resource path.
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"

namespace animtest {

struct Stage {
  eng::Engine engine{eng::Services::forTests()};
  Stage() {
    engine.resources().prepend(BRASTOVEL_SOURCE_DIR "/tests/anim/machines");
    eng::installSimulation(engine, eng::MediaOptions{});
  }
  eng::MemoryLog& log() { return static_cast<eng::MemoryLog&>(engine.log()); }
  eng::Animator& animated(eng::Object& o, const std::string& machine) { return o.add<eng::Animator>(machine); }
  std::vector<std::string> pictures(const eng::Animator& a) {
    std::vector<eng::SpriteDraw> d;
    a.collectSprites(d);
    std::vector<std::string> out;
    for (auto& s : d) out.push_back(s.picture);
    return out;
  }
};

// Counts the end operations the test machines name.
struct Ends : eng::Behaviour<Ends> {
  int destroy = 0, spawn = 0, blink = 0;
  static void declareMessages(eng::Messages<Ends>& m) {
    m.on("Destroy", &Ends::Destroy).on("SpawnEnemy", &Ends::SpawnEnemy).on("ShieldBlink", &Ends::ShieldBlink);
  }
  void Destroy() { ++destroy; }
  void SpawnEnemy() { ++spawn; }
  void ShieldBlink() { ++blink; }
};

}  // namespace animtest
