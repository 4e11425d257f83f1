/*
 * Fills the panel's texts afresh each time it is enabled. The wording comes from the settings and
 * the scores from the battle controller, and either part is skipped when its source is null. A
 * text the scene did not set is passed over in write.
 */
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
  // Binds scores[0] and scores[1] by fixed index, so the array needs at least two seats.
  f.on("scoreText", &GameOverPanel::scoreText)
      .at("Score", [](GameOverPanel& p) -> auto& { return p.scores[0]; })
      .on("retryText", &GameOverPanel::retryText)
      .on("menuText", &GameOverPanel::menuText)
      .at("SecondScore", [](GameOverPanel& p) -> auto& { return p.scores[1]; });
}

void GameOverPanel::onEnable() {
  if (const Settings* s = Settings::control) {
    write(scoreText, std::string(s->getWording(8)));
    write(retryText, std::string(s->getWording(Words::Retry)));
    write(menuText, std::string(s->getWording(Words::Menu)));
  }
  if (const GameControl* gc = GameControl::control)
    for (size_t s = 0; s < scores.size(); ++s) write(scores[s], std::to_string(gc->seats[s].score));
}
