#include "battle/CountTanks.h"

#include <algorithm>
#include <string>

#include "battle/GameControl.h"
#include "battlefield/EnemyKinds.h"
#include "engine/core/Engine.h"
#include "engine/scene/Fields.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

namespace {

static_assert(kEnemyKinds.size() == 4, "the tally has a row for each of four kinds");

void write(const eng::ComponentRef<eng::Text>& t, std::string s) {
  if (eng::Text* text = t.get()) text->setText(std::move(s));
}

}  // namespace

CountTanks::CountTanks(const CountTanks& other)
    : eng::Behaviour<CountTanks>(other), columns(other.columns), eagle(other.eagle), highScore(other.highScore),
      stage(other.stage), highScoreText(other.highScoreText), scoreText(other.scoreText), totalText(other.totalText),
      CountSound(other.CountSound) {}

void CountTanks::declareFields(eng::Fields<CountTanks>& f) {
  // The first two columns by the names the scene files know.
  for (size_t k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    f.at("Count" + n, [k](CountTanks& t) -> auto& { return t.columns[0].counts[k]; });
    f.at("PTS" + n, [k](CountTanks& t) -> auto& { return t.columns[0].points[k]; });
  }
  f.at("Score", [](CountTanks& t) -> auto& { return t.columns[0].score; })
      .on("highScore", &CountTanks::highScore)
      .on("stage", &CountTanks::stage)
      .on("highScoreText", &CountTanks::highScoreText)
      .on("scoreText", &CountTanks::scoreText)
      .at("SecondScore", [](CountTanks& t) -> auto& { return t.columns[1].score; })
      .on("totalText", &CountTanks::totalText)
      .at("Total", [](CountTanks& t) -> auto& { return t.columns[0].total; })
      .at("SecondTotal", [](CountTanks& t) -> auto& { return t.columns[1].total; });
}

void CountTanks::onEnable() {
  Settings* settings = Settings::control;
  GameControl* gc = GameControl::control;
  if (settings) {
    write(highScoreText, std::string(settings->getWording(5)));
    write(scoreText, std::string(settings->getWording(8)));
    write(totalText, std::string(settings->getWording(Words::Total)));
  }
  if (gc) {
    for (size_t s = 0; s < columns.size(); ++s) {
      columns[s].kills = gc->seats[s].kills;
      write(columns[s].score, std::to_string(gc->seats[s].score));
    }
    // The new high score is in the save file before the counting starts: the better
    // player's, with two.
    if (settings && !settings->trial && gc->bestScore() > settings->highScore) {
      settings->highScore = gc->bestScore();
      settings->Save();
    }
  }
  if (settings) {
    write(highScore, std::to_string(settings->highScore));
    // Two-digit stages take one blank less, so the numbers line up.
    if (settings->trial)
      write(stage, std::string(settings->getWording(6)) + " " + settings->trial->label);
    else
      write(stage, std::string(settings->getWording(6)) + (settings->Level < 10 ? "  " : " ") +
                       std::to_string(settings->Level));
  }
  eagle = engine().find("Eagle");
  // The battle is over: a power-up left lying would still give points and a life after the
  // score was shown and saved.
  if (eng::Object* power = engine().find("PowerUp")) power->send("LeaveField");
  const std::string pts = settings ? std::string(settings->getWording(7)) : std::string();
  for (const Column& column : columns) {
    for (const auto& c : column.counts) write(c, "");
    for (const auto& p : column.points) write(p, pts);
    write(column.total, "");
  }
  startRoutine(count());
}

eng::Routine CountTanks::count() {
  if (GameControl* gc = GameControl::control) gc->isStopControl = true;
  co_await eng::seconds(kStartDelay);
  for (size_t k = 0; k < kEnemyKinds.size(); ++k) {
    // Every column counts together; each stops at its own number.
    int32_t last = 0;
    for (const Column& column : columns) last = std::max(last, column.kills[k]);
    for (int32_t i = 0; i <= last; ++i) {
      const Settings* settings = Settings::control;
      const std::string pts = settings ? std::string(settings->getWording(7)) : std::string();
      for (const Column& column : columns) {
        const int32_t n = std::min(i, column.kills[k]);
        write(column.counts[k], std::to_string(n));
        write(column.points[k], std::to_string(n * kEnemyKinds[k].points) + " " + pts);
      }
      if (i > 0 && settings && settings->IsSoundOn)
        if (eng::SoundSource* s = CountSound.get()) s->play();
      co_await eng::seconds(kStep);
    }
    if (k + 1 == kEnemyKinds.size())
      for (const Column& column : columns) {
        int32_t all = 0;
        for (int32_t n : column.kills) all += n;
        write(column.total, std::to_string(all));
      }
    co_await eng::seconds(k + 1 < kEnemyKinds.size() ? kKindPause : kLastPause);
  }
  // Hiding ends this routine at its next wait; the hand-over below still runs.
  object().setActive(false);
  GameControl* gc = GameControl::control;
  if (gc && gc->isGameOver) {
    // On the controller, so that it outlives the hidden tally.
    gc->startRoutine(gc->runGameOver());
  } else if (eng::Object* e = eagle.get()) {
    e->send("LoadMap", true);
  }
}
