#pragma once
// The stage tally: counts the destroyed enemies kind by kind with their points, shows the
// score and the high score (saving a new one), then starts the next stage or the game over.
// It has a column for each seat, counted side by side; a column the scene left without texts
// (the second, with one player) shows nothing. The scene files name the second column's
// texts "SecondScore" and "SecondTotal".
#include <array>
#include <cstdint>

#include "battle/GameControl.h"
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
  // One seat's column: the kills and points of each enemy kind, all its kills, and the score.
  struct Column {
    std::array<eng::ComponentRef<eng::Text>, 4> counts;
    std::array<eng::ComponentRef<eng::Text>, 4> points;
    eng::ComponentRef<eng::Text> total;  // filled once the last kind is counted
    eng::ComponentRef<eng::Text> score;
    std::array<int32_t, 4> kills{};  // code: the seat's kills per kind when the tally began
  };

  CountTanks() = default;
  // No template holds a tally; a copy takes the columns.
  CountTanks(const CountTanks& other);
  CountTanks& operator=(const CountTanks&) = delete;

  std::array<Column, GameControl::kPlayers> columns;  // set with the scene, except kills

  eng::ObjectRef eagle;  // code: found by name at each showing
  // The first column by the names the scene and the tests know.
  int32_t& tank1count = columns[0].kills[0];
  int32_t& tank2count = columns[0].kills[1];
  int32_t& tank3count = columns[0].kills[2];
  int32_t& tank4count = columns[0].kills[3];
  eng::ComponentRef<eng::Text>& Count1 = columns[0].counts[0];
  eng::ComponentRef<eng::Text>& Count2 = columns[0].counts[1];
  eng::ComponentRef<eng::Text>& Count3 = columns[0].counts[2];
  eng::ComponentRef<eng::Text>& Count4 = columns[0].counts[3];
  eng::ComponentRef<eng::Text>& PTS1 = columns[0].points[0];
  eng::ComponentRef<eng::Text>& PTS2 = columns[0].points[1];
  eng::ComponentRef<eng::Text>& PTS3 = columns[0].points[2];
  eng::ComponentRef<eng::Text>& PTS4 = columns[0].points[3];
  eng::ComponentRef<eng::Text>& Score = columns[0].score;
  eng::ComponentRef<eng::Text>& Total = columns[0].total;
  // Set with the scene.
  eng::ComponentRef<eng::Text> highScore;
  eng::ComponentRef<eng::Text> stage;
  eng::ComponentRef<eng::Text> highScoreText;
  eng::ComponentRef<eng::Text> scoreText;
  eng::ComponentRef<eng::Text> totalText;  // the total row's heading
  eng::ComponentRef<eng::SoundSource> CountSound;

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
