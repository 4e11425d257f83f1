#include "battle/CountTanks.h"

#include <algorithm>
#include <string>

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/scene/Fields.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

namespace {

void write(const eng::ComponentRef<eng::Text>& t, std::string s) {
  if (eng::Text* text = t.get()) text->setText(std::move(s));
}

}  // namespace

void CountTanks::declareFields(eng::Fields<CountTanks>& f) {
  f.on("Count1", &CountTanks::Count1)
      .on("Count2", &CountTanks::Count2)
      .on("Count3", &CountTanks::Count3)
      .on("Count4", &CountTanks::Count4)
      .on("PTS1", &CountTanks::PTS1)
      .on("PTS2", &CountTanks::PTS2)
      .on("PTS3", &CountTanks::PTS3)
      .on("PTS4", &CountTanks::PTS4)
      .on("Score", &CountTanks::Score)
      .on("highScore", &CountTanks::highScore)
      .on("stage", &CountTanks::stage)
      .on("highScoreText", &CountTanks::highScoreText)
      .on("scoreText", &CountTanks::scoreText)
      .on("SecondScore", &CountTanks::SecondScore)
      .on("totalText", &CountTanks::totalText)
      .on("Total", &CountTanks::Total)
      .on("SecondTotal", &CountTanks::SecondTotal);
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
    tank1count = gc->tank1;
    tank2count = gc->tank2;
    tank3count = gc->tank3;
    tank4count = gc->tank4;
    secondCounts = gc->secondTanks;
    write(Score, std::to_string(gc->score));
    write(SecondScore, std::to_string(gc->secondScore));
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
  const std::string pts = settings ? std::string(settings->getWording(7)) : std::string();
  for (const auto* c : {&Count1, &Count2, &Count3, &Count4}) write(*c, "");
  for (const auto* p : {&PTS1, &PTS2, &PTS3, &PTS4}) write(*p, pts);
  for (const auto& c : SecondCounts) write(c, "");
  for (const auto& p : SecondPTS) write(p, pts);
  write(Total, "");
  write(SecondTotal, "");
  startRoutine(count());
}

eng::Routine CountTanks::count() {
  if (GameControl* gc = GameControl::control) gc->isStopControl = true;
  co_await eng::seconds(kStartDelay);
  const std::array<int32_t, 4> counts{tank1count, tank2count, tank3count, tank4count};
  const std::array<const eng::ComponentRef<eng::Text>*, 4> countTexts{&Count1, &Count2, &Count3, &Count4};
  const std::array<const eng::ComponentRef<eng::Text>*, 4> ptsTexts{&PTS1, &PTS2, &PTS3, &PTS4};
  for (size_t k = 0; k < counts.size(); ++k) {
    // Both columns count together; each stops at its own number.
    const int32_t last = std::max(counts[k], secondCounts[k]);
    for (int32_t i = 0; i <= last; ++i) {
      const Settings* settings = Settings::control;
      const std::string pts = settings ? std::string(settings->getWording(7)) : std::string();
      const int32_t first = std::min(i, counts[k]);
      const int32_t second = std::min(i, secondCounts[k]);
      write(*countTexts[k], std::to_string(first));
      write(*ptsTexts[k], std::to_string(first * kPoints[k]) + " " + pts);
      write(SecondCounts[k], std::to_string(second));
      write(SecondPTS[k], std::to_string(second * kPoints[k]) + " " + pts);
      if (i > 0 && settings && settings->IsSoundOn)
        if (eng::SoundSource* s = CountSound.get()) s->play();
      co_await eng::seconds(kStep);
    }
    if (k + 1 == counts.size()) {
      int32_t first = 0, second = 0;
      for (size_t j = 0; j < counts.size(); ++j) {
        first += counts[j];
        second += secondCounts[j];
      }
      write(Total, std::to_string(first));
      write(SecondTotal, std::to_string(second));
    }
    co_await eng::seconds(k + 1 < counts.size() ? kKindPause : kLastPause);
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
