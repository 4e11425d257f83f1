#include "autoplay/AutoPlay.h"

#include <algorithm>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/ButtonWidget.h"
#include "replay/Replays.h"

AutoPlay& AutoPlay::enable(eng::Engine& engine) {
  // Looking for an existing one first makes repeated calls share it; one already being removed
  // does not count.
  for (eng::Object* o : engine.allObjects())
    if (auto* a = o->get<AutoPlay>(); a && !o->removing()) return *a;
  eng::Object& o = engine.create("AutoPlay");
  engine.keepAcrossScenes(o);
  return o.add<AutoPlay>();
}

void AutoPlay::update() {
  GameControl* gc = GameControl::control;
  // A battle played back is the replay's to drive, and to leave.
  if (!gc || replay::Replays::playing(engine())) return;
  eng::Object& controller = gc->object();
  // Beside the keyboard's controls, so that it steers in the frame it decides, as a key would.
  std::vector<AutoPlayer*> playing;
  controller.getAll(playing);
  for (int32_t p = 1; p <= GameControl::kPlayers; ++p) {
    if (!gc->playerInPlay(p) || (players != 0 && players != p)) continue;
    if (std::none_of(playing.begin(), playing.end(), [p](const AutoPlayer* a) { return a->player == p; }))
      controller.add<AutoPlayer>().player = p;
  }

  const eng::Object* screen = gc->GameOverScreen.get();
  if (!retry || !screen || !screen->activeInHierarchy()) {
    gameOverSince_ = -1;
    return;
  }
  const double now = engine().time().time;
  if (gameOverSince_ < 0) gameOverSince_ = now;
  if (now - gameOverSince_ < kRetryDelay) return;
  gameOverSince_ = -1;
  // As a person would: the screen's retry button.
  if (eng::Object* b = engine().findPath(screen->path() + "/Restart"))
    if (auto* button = b->get<eng::ButtonWidget>()) {
      eng::invoke(button->onClick);
      return;
    }
  gc->reloadGameOver();
}
