#include "battle/Eagle.h"

#include <cstdint>

#include "battle/GameControl.h"
#include "battle/MapLoad.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "foundations/Settings.h"

void Eagle::declareMessages(eng::Messages<Eagle>& m) { m.on("FinishGame", &Eagle::FinishGame); }

void Eagle::onTriggerEnter(eng::Object& other) {
  GameControl* gc = GameControl::control;
  // Once the game is over, or the stage won, the base is out of play.
  if (gc && (gc->isGameOver || gc->isStageWon)) return;
  if (!other.nameContains("Bullet")) return;
  eng::Animator* bullet = other.get<eng::Animator>();
  eng::Animator* base = object().get<eng::Animator>();
  // A bullet already exploding, or a base already down, counts no more.
  if ((bullet && bullet->getBool("hit")) || (base && base->getBool("isDestroyed"))) return;
  if (bullet) bullet->setBool("hit", true);
  fall();
}

void Eagle::fall() {
  GameControl* gc = GameControl::control;
  eng::Animator* base = object().get<eng::Animator>();
  if (base && base->getBool("isDestroyed")) return;
  if (base) base->setBool("isDestroyed", true);
  if (Settings::control) Settings::control->vibrateForHit();
  if (Settings::control && Settings::control->IsSoundOn)
    if (eng::SoundSource* s = eagleDestroy.get()) s->play();
  if (gc)
    if (eng::Object* caption = gc->GameOverText.get()) caption->setActive(true);
}

bool Eagle::isHit() const {
  const eng::Animator* base = object().get<eng::Animator>();
  return base && base->getBool("isDestroyed");
}

void Eagle::FinishGame() {
  GameControl* gc = GameControl::control;
  if (gc)
    for (PlayerSeat& seat : gc->seats)
      if (eng::Object* p = seat.tank.get()) {
        p->send("SetLevel", int32_t{1});
        p->send("SetLives", int32_t{3});
        p->send("SetIsTemplate", false);
      }
  if (gc && gc->isStageWon) {
    // The last life went after the last enemy: the stage stays won and the tally goes on to
    // the next one, with the tank made whole again.
    if (eng::Object* caption = gc->GameOverText.get()) caption->setActive(false);
    return;
  }
  if (eng::Animator* base = object().get<eng::Animator>()) base->setBool("isDestroyed", false);
  if (gc) gc->isGameOver = true;
  // Nothing is built on the emptied field afterwards.
  object().send("EndFortress");
  if (MapLoad* map = object().get<MapLoad>()) {
    map->DeleteChilds(map->generatedWallFolder.get());
    map->DeleteChilds(map->generatedEnemyFolder.get());
    map->DeleteChilds(map->generatedBulletFolder.get());
  }
  if (gc) {
    if (eng::Object* caption = gc->GameOverText.get()) caption->setActive(false);
    gc->isStopMovingSound = true;
  }
  if (eng::Object* tally = CountTanks.get()) tally->setActive(true);
}
