#pragma once
// The base's fortress, on the base with the stage loader: for a while the eight cells of the
// base's wall are steel; then they blink between steel and what they become, and end as the
// stage's map has them, whole: brick rebuilt even where it had been shot away, steel where
// the map has steel, brick where it has anything else.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Fortress : public eng::Behaviour<Fortress> {
 public:
  static constexpr float kBlinkSeconds = 3;   // after the steel's time, before the map's cells
  static constexpr float kBlinkStep = 0.25f;  // steel and the map's cells take turns this long

  static void declareMessages(eng::Messages<Fortress>& m);

  // Steel for seconds, then the blink; a second fortress while one lasts starts the count again.
  void Fortify(int32_t seconds);
  // The stage ended or the game is over: the wall stays as it is and nothing more comes.
  void EndFortress();
  bool fortified() const { return round_ > 0 && !ended_; }

 private:
  enum class Wall { Steel, MapCells };
  eng::Routine run(uint32_t round, int32_t seconds);
  // The eight cells replaced by steel, or by the map's cells made whole.
  void build(Wall wall);

  uint32_t round_ = 0;  // a newer fortress outlasts the countdown of an older one
  bool ended_ = true;
};
