#pragma once
// "STAGE N" over the middle of the field for a moment as each stage begins. The battle runs
// under it from the first frame: nothing waits for it, and it takes no pointer.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

class StageCard : public eng::Behaviour<StageCard> {
 public:
  static constexpr float kSeconds = 1.5f;  // of game time, so a pause or an advert holds it

  static void declareMessages(eng::Messages<StageCard>& m);

  void update() override;
  // The stage start: shows the stage's number in the device's language.
  void ShowStage(int32_t stage);
  float secondsLeft() const { return left_; }

 private:
  // A band across the field's middle, its lettering sized to the field.
  void placeOverField();
  std::optional<eng::Rect> placedFor_;  // the field it was last placed over
  float left_ = 0;
};
