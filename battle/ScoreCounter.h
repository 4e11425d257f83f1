#pragma once
// A player's score in the battle screen's column: the figure counts up to the points as they
// come in, quickly enough to keep pace with a grenade's burst of kills, and goes straight to
// a lower score (a fresh battle).
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"

namespace eng {
template <class T>
class Fields;
}

class ScoreCounter : public eng::Behaviour<ScoreCounter> {
 public:
  static void declareFields(eng::Fields<ScoreCounter>& f);

  int32_t player = 1;  // whose score it shows
  // The figure covers this share of what is still to come each second, at least kLeast.
  static constexpr float kCatchUpPerSecond = 6;
  static constexpr int32_t kLeast = 10;

  void start() override;
  void update() override;
  int32_t shown() const { return shown_; }

 private:
  void show();
  int32_t shown_ = 0;
  std::optional<int32_t> written_;  // what the text shows
  float carry_ = 0;
};
