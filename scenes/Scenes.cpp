#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "foundations/Settings.h"
#include "scenes/DemoScene.h"
#include "scenes/EditorScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/MainScene.h"
#include "scenes/StartScene.h"

namespace scenes {

void registerAll(eng::Engine& engine) {
  engine.registerScene("Start", buildStartScene);
  engine.registerScene("Main", buildMainScene);
  engine.registerScene("Gallery", buildGalleryScene);
  engine.registerScene("Demo", buildDemoScene);
  engine.registerScene("Editor", buildEditorScene);
}

void startDirectly(eng::Engine& engine, const std::string& scene, int stage, int players) {
  if (scene == "Main") addMenuSurvivors(engine);
  if (stage > 0 && Settings::control) Settings::control->Level = stage;
  if (players > 0 && Settings::control) Settings::control->Players = players;
  engine.loadSceneNow(scene);
}

}  // namespace scenes
