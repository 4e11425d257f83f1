/*
 * Sets the caption's wording in awake, then on each enable starts a routine that lifts the layout
 * in fixed steps.
 */
#include "battle/GameOverText.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"

namespace {

void placeAt(eng::Object& o, int32_t height) {
  if (auto* r = o.get<eng::RectLayout>()) r->setLocalPosition({0, static_cast<float>(height)});
}

}  // namespace

void GameOverText::awake() {
  placeAt(object(), kStartHeight);
  if (auto* t = object().get<eng::Text>())
    if (Settings::control) t->setText(std::string(Settings::control->getWording(9)));
}

// Hiding the caption ends the routine, so each showing rises afresh.
void GameOverText::onEnable() { startRoutine(goUp()); }

eng::Routine GameOverText::goUp() {
  int32_t height = kStartHeight;
  while (true) {
    placeAt(object(), height);
    co_await eng::seconds(kStepDelay);
    height += kStep;
    // Tested before the next placement, so the caption comes to rest at -10, after 60 waits.
    if (height >= 0) break;
  }
}
