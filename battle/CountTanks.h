#pragma once
// The stage tally: counts the destroyed enemies kind by kind with their points, shows the
// score and the high score (saving a new one), then starts the next stage or the game over.
// With two players it counts both side by side, each in a column of its own.
#include <array>
#include <cstdint>

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class Fields;
}  // namespace eng

class CountTanks : public eng::Behaviour<CountTanks> {
 public:
  eng::ObjectRef eagle;  // code: found by name at each showing
  int32_t tank1count = 0;  // code
  int32_t tank2count = 0;
  int32_t tank3count = 0;
  int32_t tank4count = 0;
  // Set with the scene.
  eng::ComponentRef<eng::Text> Count1, Count2, Count3, Count4;
  eng::ComponentRef<eng::Text> Score;
  eng::ComponentRef<eng::Text> highScore;
  eng::ComponentRef<eng::Text> stage;
  eng::ComponentRef<eng::Text> PTS1, PTS2, PTS3, PTS4;
  eng::ComponentRef<eng::Text> highScoreText;
  eng::ComponentRef<eng::Text> scoreText;
  eng::ComponentRef<eng::SoundSource> CountSound;
  // Set with the scene in a two-player battle: the second player's column.
  std::array<eng::ComponentRef<eng::Text>, 4> SecondCounts;
  std::array<eng::ComponentRef<eng::Text>, 4> SecondPTS;
  eng::ComponentRef<eng::Text> SecondScore;
  // The row of all kills, filled once the last kind is counted.
  eng::ComponentRef<eng::Text> totalText;
  eng::ComponentRef<eng::Text> Total;
  eng::ComponentRef<eng::Text> SecondTotal;
  std::array<int32_t, 4> secondCounts{};  // code: the second player's kills per kind

  static constexpr std::array<int32_t, 4> kPoints{100, 200, 300, 400};
  static constexpr float kStartDelay = 1;
  static constexpr float kStep = 0.15f;
  static constexpr float kKindPause = 0.5f;
  static constexpr float kLastPause = 2;

  static void declareFields(eng::Fields<CountTanks>& f);

  static void declareMessages(eng::Messages<CountTanks>& /*m*/) {}
  void onEnable() override;

 private:
  eng::Routine count();
};
