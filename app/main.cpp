// Brastovel: the game's executable.
#include "engine/runner/Runner.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  eng::GameHooks hooks;
  hooks.name = "brastovel";
  hooks.description = "Brastovel: a tank battle over 26 x 26 cells of brick, steel, bush, ice and water.";
  hooks.resourceFolders = {BRASTOVEL_GENERATED_DIR, BRASTOVEL_ASSETS_DIR};
  hooks.registerScenes = scenes::registerAll;
  return eng::runMain(argc, argv, hooks);
}
