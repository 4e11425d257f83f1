#include "battle/MapLoad.h"

#include <algorithm>
#include <utility>

#include "ads/AdControl.h"
#include "battle/Fortress.h"
#include "battle/GameControl.h"
#include "battlefield/MapText.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "foundations/Settings.h"

void MapLoad::declareMessages(eng::Messages<MapLoad>& m) {
  m.on("LoadMap", static_cast<void (MapLoad::*)(bool)>(&MapLoad::LoadMap))
      .on("GetMultiplayer", &MapLoad::GetMultiplayer);
}

void MapLoad::awake() {
  players_ = GameControl::playersChosen();
  multiplayer = players_ > 1;
  LoadMap(Settings::control ? Settings::control->Level : 1);
  if (auto* renderer = engine().system<eng::Renderer>()) {
    eng::DisplaySettings d = renderer->displaySettings();
    d.targetFrameRate = 60;
    d.antiAliasing = 0;
    d.shadowCascades = 0;
    d.vSyncCount = 1;
    d.qualityLevel = 2;
    renderer->setDisplaySettings(d);
  }
}

void MapLoad::LoadMap(int32_t lev) {
  // A fortress of the last stage ends with it.
  if (Fortress* f = object().get<Fortress>()) f->EndFortress();
  rows_.clear();
  DeleteChilds(generatedWallFolder.get());
  DeleteChilds(generatedEnemyFolder.get());
  DeleteChilds(generatedBulletFolder.get());

  if (GameControl* gc = GameControl::control) {
    for (PlayerSeat& seat : gc->seats) resetPlayer(seat.tank.get());
    gc->clearKills();
    gc->isStopMovingSound = false;
  }
  if (eng::Object* s = spawnLocation.get()) s->send("Reset");

  const std::string name = "map" + std::to_string(lev);
  if (const Settings* s = Settings::control; s && s->trial) {
    // A tried stage brings its own map, checked when it was drawn or read.
    GenerateObjects(s->trial->rows);
  } else if (const auto text = engine().resources().text(name)) {
    // The reader leaves every cell that the text gets wrong empty; what it got wrong goes
    // to the log, so a broken map still gives a stage to play.
    const battlefield::MapText map = battlefield::MapText::parse(*text);
    if (const std::string problems = map.problems(name); !problems.empty()) engine().log().warning(problems);
    GenerateObjects(std::vector<std::string>(map.rows.begin(), map.rows.end()));
  } else {
    engine().log().error("no map text \"" + name + "\": stage " + std::to_string(lev) +
                         " starts with an empty battlefield");
  }

  if (eng::Object* p = powerUp.get()) p->send("Reset");
  if (eng::Object* card = stageCard.get()) card->send("ShowStage", lev);
  playStartTune();
}

void MapLoad::playStartTune() {
  if (!engine().timeHeld()) {
    if (Settings::control && Settings::control->IsSoundOn)
      if (eng::SoundSource* sound = levelStarting.get()) sound->play();
    return;
  }
  if (tuneWaiting_) return;
  tuneWaiting_ = true;
  startRoutine(startTuneAfterAdvert());
}

eng::Routine MapLoad::startTuneAfterAdvert() {
  while (engine().timeHeld()) co_await eng::nextFrame();
  tuneWaiting_ = false;
  playStartTune();
}

void MapLoad::resetPlayer(eng::Object* p) {
  if (!p) return;
  // The tank's gun is the combat's: asked by message.
  ArgsPointer<bool> out;
  p->send("GetIsOut", eng::box(out));
  if (!out.Args().empty() && out[0]) return;
  p->send("ResetPosition");
  if (auto* anim = p->get<eng::Animator>()) anim->setBool("hit", false);
  // Twice: the gun's count of bullets in flight is at most 2 and never drops below 0.
  p->send("SetShooting", false);
  p->send("SetShooting", false);
  p->send("SetShield", int32_t{6});
}

void MapLoad::LoadMap(bool won) {
  if (!won) return;
  Settings* settings = Settings::control;
  if (!settings) return;
  if (settings->trial) {
    // A tried stage is one stage alone and leaves the progress as it was.
    if (GameControl* gc = GameControl::control) gc->isStageWon = false;
    settings->IsFromGame = true;
    engine().loadScene(settings->trial->returnScene);
    return;
  }
  const bool finished = !recordCleared(*settings);
  if (!finished) settings->Level += 1;
  settings->Save();
  if (AdControl* ads = AdControl::control) ads->showGoogleAd(finished ? AdMoment::BackToMenu : AdMoment::StageCleared);
  if (GameControl* gc = GameControl::control) {
    gc->isGameOver = false;
    gc->isStopControl = false;
    gc->isStageWon = false;
  }
  if (finished) {
    // Back to the stage selection, where every cleared stage now carries its mark.
    settings->IsFromGame = true;
    engine().loadScene("Start");
    return;
  }
  LoadMap(settings->Level);
}

bool MapLoad::recordCleared(Settings& s) {
  auto& done = s.levelCompleted;
  const int32_t stages = std::min<int32_t>(kLastStage, static_cast<int32_t>(done.size()));
  const int32_t k = s.Level;
  if (k >= 1 && k <= stages) done[k - 1] = 1;
  // There is no stage after the last one, and no entry for it to open.
  if (k >= stages) return false;
  if (k >= 0 && done[k] == -1) done[k] = 0;
  return true;
}

void MapLoad::GetMultiplayer(ArgsPointer<bool>& pointer) {
  // One answer for each seat past the first: with two seats, the one boolean "multiplayer".
  std::vector<bool> playing;
  for (int32_t seat = 2; seat <= GameControl::kPlayers; ++seat) playing.push_back(multiplayer && seat <= players_);
  pointer.Args(std::move(playing));
}

void MapLoad::DeleteChilds(eng::Object* folder) {
  if (!folder) return;
  for (eng::Object* o : folder->hierarchy(true))
    if (!o->nameContains("Generated")) engine().remove(*o);
}

const eng::Object* MapLoad::templateFor(char ch) const {
  const size_t k = battlefield::cellKindIndex(ch);
  return k < cells.size() ? cells[k].get() : nullptr;
}

void MapLoad::GenerateObjects(const std::vector<std::string>& m) {
  rows_ = m;
  eng::Object* folder = generatedWallFolder.get();
  const eng::Object* brick = templateFor('o');
  // Every kind takes the brick template's rotation.
  const float rotation = brick ? brick->rotation() : 0.0f;
  const int rows = std::min<int>(battlefield::kMapSize, static_cast<int>(m.size()));
  for (int r = 0; r < rows; ++r) {
    const int columns = std::min<int>(battlefield::kMapSize, static_cast<int>(m[r].size()));
    for (int c = 0; c < columns; ++c) {
      const eng::Object* kind = templateFor(m[r][c]);
      if (!kind) continue;
      engine().instantiate(*kind, {static_cast<float>(c - 13), static_cast<float>(12 - r), 0}, rotation, folder);
    }
  }
}
