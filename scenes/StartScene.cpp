#include "scenes/StartScene.h"

#include "engine/core/Engine.h"
#include "foundations/Settings.h"

// The record that lives across scenes; the copy that each later visit brings removes itself.
void addMenuSurvivors(eng::Engine& engine) { engine.create("Settings").add<Settings>(); }

void buildStartScene(eng::Engine& engine) {
  addMenuSurvivors(engine);
}
