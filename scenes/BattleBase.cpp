/*
 * Equips the base with its destruction sound and Eagle, stores the player's tank in the
 * controller's first seat, and builds a switched-off game-over caption that is reachable through
 * the controller's handle.
 */
#include "scenes/BattleBase.h"

#include "battle/Eagle.h"
#include "battle/GameControl.h"
#include "battle/GameOverText.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

void equipBase(eng::Engine& e, eng::Object& eagle, eng::Object& player, eng::Object& canvas, GameControl& gc,
               eng::Object* countTanks) {
  auto& sound = eagle.add<eng::SoundSource>("BaseDestruction");
  auto& base = eagle.add<Eagle>();
  base.eagleDestroy = &sound;
  gc.seats[0].tank = player;
  if (countTanks) base.CountTanks = *countTanks;

  // A centred frame the caption rises within.
  eng::Object& frame = e.create("GameOver", &canvas);
  eng::RectLayout::addTo(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 1200});
  eng::Object& caption = e.create("GameOverText", &frame);
  caption.setActive(false);
  // Measured from the frame's centre, -600 is half its 1200 height, so the caption starts centred
  // on the lower edge.
  eng::RectLayout::addTo(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {1200, 120});
  auto& text = caption.add<eng::Text>();
  text.fontSize = 96;
  text.colour = {1.0f, 0.35f, 0.1f, 1};
  caption.add<GameOverText>();
  gc.GameOverText = caption;
}
