#include "scenes/BattleTally.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/CountTanks.h"
#include "battle/DestroyScore.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Text.h"
#include "scenes/Layers.h"
#include "scenes/MenuTypes.h"

namespace {

constexpr const char* kOverlays = "BattleOverlays";  // the scene file of the tally and the game-over screen
// Their forms in that file for each number of players, from one.
constexpr std::array<const char*, GameControl::kPlayers> kTallyForms{"TallyOne", "TallyTwo"};
constexpr std::array<const char*, GameControl::kPlayers> kGameOverForms{"GameOverOne", "GameOverTwo"};
// The names in the tally's form of the columns past the first: "SecondCount1", "SecondPTS1"...
constexpr std::array<const char*, GameControl::kPlayers - 1> kLaterColumns{"Second"};

size_t formOf(int32_t players) { return static_cast<size_t>(std::clamp(players, int32_t{1}, GameControl::kPlayers) - 1); }

}  // namespace

// The panel is the scene file's: for one player each kind's row reads points, count, the
// enemy; for two the enemies stand in the middle, the first player's column to their left and
// the second's to their right, under each player's tank. The builder adds the tick and hands
// the counter the kinds' rows of the columns past the first.
eng::Object& addTally(eng::Engine& e, eng::Object& canvas, GameControl& /*gc*/, int32_t players) {
  scenes::registerMenuTypes();
  eng::SceneFile::makeFrom(e, kOverlays, kTallyForms[formOf(players)], {"CountTanks"}, canvas);
  eng::Object* tally = canvas.children().empty() ? nullptr : canvas.children().back();
  if (!tally || tally->name() != "CountTanks") tally = &e.create("CountTanks", &canvas);  // the file's fault is in the log
  auto* c = tally->get<CountTanks>();
  if (!c) c = &tally->add<CountTanks>();
  c->CountSound = &tally->add<eng::SoundSource>("TallyTick");
  for (size_t s = 1; s <= formOf(players); ++s) {
    CountTanks::Column& column = c->columns[s];
    for (size_t k = 0; k < column.counts.size(); ++k) {
      const std::string n = std::to_string(k + 1);
      const std::string prefix = kLaterColumns[s - 1];
      if (eng::Object* o = tally->findChild(prefix + "Count" + n)) column.counts[k] = o->get<eng::Text>();
      if (eng::Object* o = tally->findChild(prefix + "PTS" + n)) column.points[k] = o->get<eng::Text>();
    }
  }
  tally->setActive(false);
  return *tally;
}

void addScorePopUps(eng::Engine& e, eng::Object& templates, GameControl& gc) {
  const std::array<eng::TemplateRef*, 5> slots{&gc.score100, &gc.score200, &gc.score300, &gc.score400, &gc.score500};
  for (size_t k = 0; k < slots.size(); ++k) {
    const std::string points = std::to_string(100 * (k + 1));
    eng::Object& o = e.create("Score" + points, &templates);
    o.add<eng::Animator>("PopUp" + points).layer = layers::kEffectLayer;
    o.add<DestroyScore>();
    *slots[k] = o;
  }
}

void addGameOverScreen(eng::Engine& e, eng::Object& canvas, GameControl& gc, eng::Object* /*clicks*/, int32_t players) {
  eng::SceneFile::makeFrom(e, kOverlays, kGameOverForms[formOf(players)], {"GameOverScreen"}, canvas);
  eng::Object* screen = canvas.children().empty() ? nullptr : canvas.children().back();
  if (!screen || screen->name() != "GameOverScreen") screen = &e.create("GameOverScreen", &canvas);
  gc.GameOverSound = &screen->add<eng::SoundSource>("GameOverTune");
  gc.GameOverScreen = *screen;
  screen->setActive(false);
}
