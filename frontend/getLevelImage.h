#pragma once
// On each stage button: shows the stage's picture, number and state, and starts the battle
// on that stage when pressed. The stage number comes from the button's name, "Stage (12)".
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class getLevelImage : public eng::Behaviour<getLevelImage> {
 public:
  eng::ObjectRef Check;  // shown on a completed stage
  eng::ObjectRef Lock;   // shown on a locked stage

  static void declareMessages(eng::Messages<getLevelImage>& m);

  void awake() override;
  void GoToLevel();

  // The number between the name's seventh character and its last one; 0 when there is none.
  static int32_t stageNumber(std::string_view name);

 private:
  // The stage's entry of the progress, or nullptr for a stage the progress does not hold.
  const int32_t* entry(int32_t stage) const;
};
