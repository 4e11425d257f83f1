#include "battle/ScoreCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

void ScoreCounter::declareFields(eng::Fields<ScoreCounter>& f) { f.on("player", &ScoreCounter::player); }

void ScoreCounter::start() {
  if (GameControl* gc = GameControl::control) shown_ = gc->scoreOf(player);
  show();
}

void ScoreCounter::update() {
  GameControl* gc = GameControl::control;
  if (!gc) return;
  const int32_t target = gc->scoreOf(player);
  if (target < shown_) {
    shown_ = target;
    carry_ = 0;
  } else if (target > shown_) {
    // Game time: the count stands still while the battle is paused.
    carry_ += static_cast<float>(target - shown_) * kCatchUpPerSecond * engine().time().frameDuration;
    const int32_t step = std::max<int32_t>(kLeast, static_cast<int32_t>(carry_ / kLeast) * kLeast);
    if (engine().time().frameDuration > 0) {
      carry_ = std::max(0.0f, carry_ - static_cast<float>(step));
      shown_ = std::min(target, shown_ + step);
    }
  }
  show();
}

void ScoreCounter::show() {
  // Written only when it changed: the text is made anew only for a new number.
  if (written_ && *written_ == shown_) return;
  if (eng::Text* t = object().get<eng::Text>()) t->text = std::to_string(shown_);
  written_ = shown_;
}
