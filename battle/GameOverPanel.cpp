#include "battle/GameOverPanel.h"

#include <string>

#include "battle/GameControl.h"
#include "engine/scene/Fields.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

namespace {

void write(const eng::ComponentRef<eng::Text>& t, std::string s) {
  if (eng::Text* text = t.get()) text->setText(std::move(s));
}

}  // namespace

void GameOverPanel::declareFields(eng::Fields<GameOverPanel>& f) {
  f.on("scoreText", &GameOverPanel::scoreText)
      .on("Score", &GameOverPanel::Score)
      .on("retryText", &GameOverPanel::retryText)
      .on("menuText", &GameOverPanel::menuText)
      .on("SecondScore", &GameOverPanel::SecondScore);
}

void GameOverPanel::onEnable() {
  if (const Settings* s = Settings::control) {
    write(scoreText, std::string(s->getWording(8)));
    write(retryText, std::string(s->getWording(Words::Retry)));
    write(menuText, std::string(s->getWording(Words::Menu)));
  }
  if (const GameControl* gc = GameControl::control) {
    write(Score, std::to_string(gc->score));
    write(SecondScore, std::to_string(gc->seats[1].score));
  }
}
