#include "scenes/Scenes.h"

#include "engine/core/Engine.h"

namespace scenes {

void registerAll(eng::Engine& engine) {
  (void)engine;
}

}  // namespace scenes
