#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/StartScene.h"

namespace scenes {

void registerAll(eng::Engine& engine) {
  engine.registerScene("Start", buildStartScene);
}

}  // namespace scenes
