#include "battle/DestroyScore.h"

#include "engine/core/Engine.h"

// The templates wait hidden, so only a shown copy gets here.
void DestroyScore::start() { startRoutine(removeLater()); }

eng::Routine DestroyScore::removeLater() {
  co_await eng::seconds(kLifetime);
  engine().remove(object());
}
