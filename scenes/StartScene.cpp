#include "scenes/StartScene.h"

#include "engine/core/Engine.h"
#include "foundations/Settings.h"

namespace {

// The record that lives across scenes; the copy that each later visit brings removes itself.
void addSettings(eng::Engine& engine) { engine.create("Settings").add<Settings>(); }

}  // namespace

void buildStartScene(eng::Engine& engine) {
  addSettings(engine);
}
