#pragma once
// The controls over a battle played back, as the scene file Replays.json places them: REPLAY
// in the corner, pause (and play on), the speeds x1, x2 and x4, and back to the menu (also
// Escape, a phone's back key, the east button). The whole screen under them takes no touch:
// nothing reaches the battle.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Engine;
class Text;
}  // namespace eng

namespace replay {

class ReplayControls : public eng::Behaviour<ReplayControls> {
 public:
  // Made once, kept across scenes while the replay plays.
  static ReplayControls& show(eng::Engine& engine);
  static void hide(eng::Engine& engine);

  static void declareMessages(eng::Messages<ReplayControls>& m);
  void togglePause();
  void setSpeed(int32_t speed);
  void leave();

 private:
  void showState();
  eng::ComponentRef<eng::Text> pauseCaption_;
  eng::ObjectRef speeds_[3];
};

}  // namespace replay
