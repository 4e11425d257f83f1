#pragma once
// The replays' place in a battle: the first object of the battle scene, so that its per-frame
// call comes before every other one, where a replay puts back the players' calls of that
// frame; its removal ends the battle's record. A battle being recorded gets WATCH on its
// game-over screen, which plays it back from its start.
#include "engine/core/Component.h"

namespace replay {

class BattleTap : public eng::Behaviour<BattleTap> {
 public:
  static void declareMessages(eng::Messages<BattleTap>& m);
  void start() override;
  void update() override;
  void onDestroy() override;
  void watch();

 private:
  bool first_ = true;
};

}  // namespace replay
