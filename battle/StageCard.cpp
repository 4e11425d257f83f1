/*
 * Shows the stage's number for kSeconds of frame time, then switches its own object off. The
 * "ShowStage" message sets the text, restarts the countdown and switches the object on; update
 * counts down and follows the field if it moves.
 */
#include "battle/StageCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleScreenLayout.h"
#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"

namespace {
constexpr int32_t kStageWord = 6;
}  // namespace

void StageCard::declareMessages(eng::Messages<StageCard>& m) { m.on("ShowStage", &StageCard::ShowStage); }

void StageCard::ShowStage(int32_t stage) {
  const Settings* s = Settings::control;
  const std::string word = s ? std::string(s->getWording(kStageWord)) : std::string("STAGE");
  if (eng::Text* t = object().getInChildren<eng::Text>()) t->text = word + " " + std::to_string(stage);
  // Set in full on each call, so a stage begun while the card still shows gets its whole time.
  left_ = kSeconds;
  object().setActive(true);
  placeOverField();
}

void StageCard::update() {
  placeOverField();
  left_ -= engine().time().frameDuration;
  if (left_ <= 0) object().setActive(false);
}

void StageCard::placeOverField() {
  const GameControl* gc = GameControl::control;
  const BattleScreenLayout* screen = gc ? gc->screenLayout.get() : nullptr;
  auto* band = object().get<eng::RectLayout>();
  if (!screen || !band) return;
  const eng::Rect field = screen->layout().field;
  // Placed again only when the field moved (a turned screen, another size of controls).
  if (placedFor_ && *placedFor_ == field) return;
  // Recorded only once both the screen and the band are there; until then each update tries again.
  placedFor_ = field;
  // The pixel font stays crisp at whole multiples of 16.
  const float font = std::clamp(std::floor(field.h / 10 / 16) * 16, 32.0f, 96.0f);
  band->setAnchors({0, 0}, {0, 0});
  band->pivot = {0.5f, 0.5f};
  band->anchoredPosition = field.centre();
  // A field 900 high gives 90 / 16, floored to 5, so a font of 80 and a band 140 high.
  band->sizeDelta = {field.w, font * 1.75f};
  if (eng::Text* t = object().getInChildren<eng::Text>()) t->fontSize = font;
}
