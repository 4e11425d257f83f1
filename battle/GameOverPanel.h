#pragma once
// On the game-over screen: each time it is shown, the battle's score (each player's, with two)
// beside its label, and the
// captions of the retry and menu buttons, in the device's language.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class Fields;
}  // namespace eng

class GameOverPanel : public eng::Behaviour<GameOverPanel> {
 public:
  // Set with the scene.
  eng::ComponentRef<eng::Text> scoreText;
  eng::ComponentRef<eng::Text> Score;
  eng::ComponentRef<eng::Text> retryText;
  eng::ComponentRef<eng::Text> menuText;
  eng::ComponentRef<eng::Text> SecondScore;  // the second player's, in a two-player battle

  static void declareFields(eng::Fields<GameOverPanel>& f);
  void onEnable() override;
};
