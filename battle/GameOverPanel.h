#pragma once
// On the game-over screen: each time it is shown, the battle's score of each seat beside its
// label, and the captions of the retry and menu buttons, in the device's language. A seat the
// scene gave no text (the second, with one player) shows nothing.
#include <array>

#include "battle/GameControl.h"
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
  // Each seat's; the scene files name the first two "Score" and "SecondScore".
  std::array<eng::ComponentRef<eng::Text>, GameControl::kPlayers> scores;
  eng::ComponentRef<eng::Text> retryText;
  eng::ComponentRef<eng::Text> menuText;

  static void declareFields(eng::Fields<GameOverPanel>& f);
  void onEnable() override;
};
