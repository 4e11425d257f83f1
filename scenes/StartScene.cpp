#include "scenes/StartScene.h"

#include <string>
#include <vector>

#include "ads/AdControl.h"
#include "editor/CustomPage.h"
#include "editor/CustomStages.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/FocusScope.h"
#include "foundations/SaveData.h"
#include "foundations/Settings.h"
#include "foundations/Sound.h"
#include "replay/ReplaysPage.h"
#include "scenes/MenuTypes.h"

namespace {

// The screens are declared in this scene file; the builder adds only what comes in numbers.
constexpr const char* kScreens = "StartScreens";
constexpr int kGroundBricks = 100;  // well past the edges, for the widest screens and windows widened later

std::vector<std::string> numbered(const std::string& prefix, int count, const std::string& suffix) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i) + suffix);
  return names;
}

}  // namespace

// The record and the advert placement live across scenes; the copies that each later visit
// brings remove themselves.
void addMenuSurvivors(eng::Engine& engine) {
  engine.create("Settings").add<Settings>();
  engine.create("AdControl").add<AdControl>();
}

void buildStartScene(eng::Engine& engine) {
  addMenuSurvivors(engine);
  scenes::registerMenuTypes();

  // The buttons' click, the pause jingle (unused here) and the locked stage's buzz; before
  // the buttons, which bind to it.
  eng::Object& clicks = engine.create("Sound");
  {
    auto& sound = clicks.add<Sound>();
    auto& click = clicks.add<eng::SoundSource>("MenuClick");
    // A stage button's click is heard whole over the move into the battle.
    click.outlivesObject = true;
    sound.click = &click;
    sound.pauseSound = &clicks.add<eng::SoundSource>("PauseJingle");
    sound.denySound = &clicks.add<eng::SoundSource>("MenuDenied");
  }

  eng::SceneFile::load(engine, kScreens);
  eng::Object* canvas = engine.findPath("Canvas");
  if (!canvas) return;  // the file's fault is in the log
  if (eng::Object* ground = canvas->find("CanvasStart/Ground"))
    eng::SceneFile::makeFrom(engine, kScreens, "Brick", std::vector<std::string>(kGroundBricks, "Brick"), *ground);
  // A page cannot close itself: the browser's own back or close leaves it.
  if (eng::Object* quit = canvas->find("CanvasStart/Quit")) quit->setActive(engine.device().canQuit());
  eng::Object* level = canvas->find("CanvasLevel");
  eng::Object* board = canvas->find("CanvasLevel/PanelLevel/Board");
  eng::Object* custom = canvas->find("CanvasLevel/PanelLevel/Custom");
  if (!level || !board || !custom) return;
  eng::SceneFile::makeFrom(engine, kScreens, "StageTile", numbered("Stage (", SaveData::kStages, ")"), *board);
  eng::SceneFile::makeFrom(engine, kScreens, "CustomSlot", numbered("Custom(", editor::CustomStages::kSlots, ")"),
                           *custom);
  if (auto* page = level->get<editor::CustomPage>()) page->firstCustom = custom->findChild("Custom(1)");
  replay::ReplaysPage::build(engine, *canvas);

  // The focus starts on the stage last played (stage 1 at first).
  const int played = Settings::control ? Settings::control->Level : 1;
  eng::Object* current = board->findChild("Stage (" + std::to_string(played) + ")");
  if (auto* scope = level->get<eng::FocusScope>()) scope->first = current ? current : board->findChild("Stage (1)");
}
