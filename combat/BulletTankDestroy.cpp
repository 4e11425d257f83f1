#include "combat/BulletTankDestroy.h"

#include <cstdint>
#include <string_view>

#include "battle/GameControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "foundations/Settings.h"

namespace {

bool soundOn() { return Settings::control && Settings::control->IsSoundOn; }

void play(const eng::ComponentRef<eng::SoundSource>& sound) {
  if (!soundOn()) return;
  if (eng::SoundSource* s = sound.get()) s->play();
}

bool getBool(const eng::Animator* a, std::string_view name) { return a && a->getBool(name); }
void setBool(eng::Animator* a, std::string_view name, bool value) {
  if (a) a->setBool(name, value);
}

struct Kill {
  std::string_view kind;
  int32_t GameControl::*counter;
  int32_t points;
  eng::TemplateRef GameControl::*popUp;
};

// The first kind that the name contains decides.
constexpr Kill kKills[] = {
    {"EasyTank", &GameControl::tank1, 100, &GameControl::score100},
    {"FastTank", &GameControl::tank2, 200, &GameControl::score200},
    {"MediumTank", &GameControl::tank3, 300, &GameControl::score300},
    {"StrongTank", &GameControl::tank4, 400, &GameControl::score400},
};

void countKill(eng::Object& tank) {
  GameControl* gc = GameControl::control;
  if (!gc) return;
  for (const Kill& k : kKills) {
    if (!tank.nameContains(k.kind)) continue;
    gc->*k.counter += 1;
    gc->score += k.points;
    if (const eng::Object* popUp = (gc->*k.popUp).get())
      tank.engine().instantiate(*popUp, tank.position(), tank.rotation());
    return;
  }
}

}  // namespace

void BulletTankDestroy::onTriggerEnter(eng::Object& other) {
  eng::Animator* own = object().get<eng::Animator>();
  eng::Animator* theirs = other.get<eng::Animator>();
  const bool isTank = other.nameContains("Tank");
  const bool isPlayer = other.nameContains("Player");

  // Every live hit on a carrier hands its kind over; the power-up ignores 0.
  if (isTank && isFriendly && !getBool(own, "hit") && !getBool(theirs, "hit")) {
    const int32_t kind = theirs ? theirs->getInt("bonus") : 0;
    if (eng::Object* p = powerUp.get()) p->send("ShowPowerUp", kind);
    other.send("SetBonus", int32_t{0});
    if (theirs) theirs->setInt("bonus", 0);
  }

  if (!((isFriendly && isTank) || (!isFriendly && isPlayer))) return;
  if (getBool(own, "hit") || getBool(theirs, "hit")) return;
  setBool(own, "hit", true);

  if (isPlayer) {
    if (getBool(theirs, "shield")) return;
    other.send("Hit");
    setBool(theirs, "hit", true);
    play(tankDestroy);
    return;
  }

  const int32_t lives = theirs ? theirs->getInt("lives") : 0;
  if (lives > 1) {
    other.send("SetLives", lives - 1);
    play(ironHit);
    return;
  }
  setBool(theirs, "hit", true);
  play(tankDestroy);
  countKill(other);
}
