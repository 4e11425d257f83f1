#pragma once
// The replays' place in a battle: the first object of the battle scene, so that its per-frame
// call comes before every other one, where a replay puts back the players' calls of that
// frame; its removal ends the battle's record.
#include "engine/core/Component.h"

namespace replay {

class BattleTap : public eng::Behaviour<BattleTap> {
 public:
  void update() override;
  void onDestroy() override;
};

}  // namespace replay
