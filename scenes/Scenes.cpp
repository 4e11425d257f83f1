/*
 * Ties each scene name to its builder and lets the replay code drive a battle through callbacks.
 * registerAll has to run before startDirectly, which loads a scene by its name.
 */
#include "scenes/Scenes.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "foundations/Settings.h"
#include "replay/Replays.h"
#include "scenes/DemoScene.h"
#include "scenes/EditorScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/MainScene.h"
#include "scenes/RunnerHooks.h"
#include "scenes/StartScene.h"

namespace scenes {

void registerAll(eng::Engine& engine) {
  replay::Replays::sceneHooks = {[] { return RunnerHooks::cheatsOn; }, [](bool on) { RunnerHooks::cheatsOn = on; },
                                 [](eng::Engine& e, int player, int verb, int32_t value) {
                                   // Set first, because the verb acts on this player's tank:
                                   // kill-enemies recorded for player 2 must credit player 2. The
                                   // choice stays after the call.
                                   RunnerHooks::player = player;
                                   RunnerHooks::runVerb(e, verb, value);
                                 },
                                 [](eng::Engine& e) { startDirectly(e, "Main", 0, 0); }};
  engine.registerScene("Start", buildStartScene);
  engine.registerScene("Main", buildMainScene);
  engine.registerScene("Gallery", buildGalleryScene);
  engine.registerScene("Demo", buildDemoScene);
  engine.registerScene("Editor", buildEditorScene);
}

void startDirectly(eng::Engine& engine, const std::string& scene, int stage, int players) {
  // Comes before the lines below, which write to the settings record. With stage 5 and players 0,
  // Level becomes 5 and Players stays as it was.
  if (scene == "Main") addMenuSurvivors(engine);
  if (stage > 0 && Settings::control) Settings::control->Level = stage;
  if (players > 0 && Settings::control) Settings::control->Players = players;
  engine.loadSceneNow(scene);
}

}  // namespace scenes
