#include "autoplay/AttractMode.h"

#include <vector>

#include "autoplay/AttractBattle.h"
#include "engine/core/Engine.h"
#include "engine/scene/Fields.h"
#include "foundations/Settings.h"

void AttractMode::declareFields(eng::Fields<AttractMode>& f) {
  f.on("CanvasStart", &AttractMode::CanvasStart).on("idleSeconds", &AttractMode::idleSeconds);
}

void AttractMode::update() {
  const eng::Input& in = engine().input();
  const eng::Object* screen = CanvasStart.get();
  // A pointer only moving over the menu counts too: someone is there.
  if (in.anyPress() || !in.pointerEvents().empty() || !screen || !screen->activeInHierarchy()) {
    idle_ = 0;
    return;
  }
  idle_ += engine().time().unscaledFrameDuration;
  if (idle_ < idleSeconds) return;
  idle_ = 0;
  // One of the stages the player may already choose: the demo shows nothing still locked.
  std::vector<int> open;
  if (const Settings* s = Settings::control)
    for (size_t i = 0; i < s->levelCompleted.size(); ++i)
      if (s->levelCompleted[i] >= 0) open.push_back(static_cast<int>(i) + 1);
  if (open.empty()) open.push_back(1);
  eng::Random r = engine().newRandom();
  AttractBattle::begin(engine(), open[static_cast<size_t>(r.range(0, static_cast<int>(open.size())))]);
}
