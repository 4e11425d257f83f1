#include "replay/BattleTap.h"

#include "engine/core/Engine.h"
#include "replay/Replays.h"

namespace replay {

void BattleTap::update() {
  if (Replays* r = Replays::find(engine())) r->updateStage();
}

void BattleTap::onDestroy() {
  if (Replays* r = Replays::find(engine())) r->battleEnded();
}

}  // namespace replay
