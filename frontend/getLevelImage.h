#pragma once
// On each stage button: shows the stage's picture, number and state, and starts the battle
// on that stage when pressed; a locked stage shakes its head with a buzz instead. The stage
// number comes from the button's name, "Stage (12)". The custom stages' buttons, "Custom(3)",
// show their map and start it; an empty one opens the construction screen on its slot, and
// one that cannot be played (damaged, or failing a check) shows why and shakes.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class Fields;
}  // namespace eng

class getLevelImage : public eng::Behaviour<getLevelImage> {
 public:
  eng::ObjectRef Check;  // shown on a completed stage
  eng::ObjectRef Lock;   // shown on a locked stage (a custom stage: one that cannot be played)
  eng::ObjectRef Empty;  // a custom stage's button: shown on an empty slot

  static void declareFields(eng::Fields<getLevelImage>& f);

  static void declareMessages(eng::Messages<getLevelImage>& m);

  void awake() override;
  // Hiding ends a shake: the button goes back to its place.
  void onDisable() override;
  void GoToLevel();

  // The number between the name's seventh character and its last one; 0 when there is none.
  static int32_t stageNumber(std::string_view name);
  static bool isCustom(std::string_view name) { return name.substr(0, 6) == "Custom"; }

  // The locked stage's answer: side to side, in layout units, a step every kShakeStep.
  static constexpr float kShake[] = {14, -14, 10, -10, 6, -6, 0};
  static constexpr float kShakeStep = 0.035f;

 private:
  eng::Routine shake();
  void refuse();
  void awakeCustom(int32_t slot);
  void goToCustom(int32_t slot);
  eng::Vec2 rest_;  // the button's place while not shaking
  bool shaking_ = false;

  // The stage's entry of the progress, or nullptr for a stage the progress does not hold.
  const int32_t* entry(int32_t stage) const;
};
