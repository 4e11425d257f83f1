/*
 * Settles what one bullet does to the tank it touches. The "hit" flags in the two animations are
 * the shared state: set on the bullet it means spent, on a tank exploding, and both are tested
 * before the bullet's is set. An enemy's damage goes through hitEnemyTank, which hands over a
 * carried power-up before it takes a life or counts the kill.
 */
#include "combat/BulletTankDestroy.h"

#include <cstdint>
#include <string_view>

#include "battle/GameControl.h"
#include "combat/Bullet.h"
#include "combat/Shooting.h"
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

}  // namespace

eng::Object* BulletTankDestroy::shooter() {
  const Bullet* b = object().get<Bullet>();
  return b ? b->tank.get() : nullptr;
}

int32_t BulletTankDestroy::shooterPlayer() {
  const eng::Object* t = shooter();
  const Shooting* gun = t ? t->get<Shooting>() : nullptr;
  // An NPC's gun, a missing gun and a shooter already gone all fall back to player 1.
  return gun && !gun->isNPC ? gun->player : 1;
}

void BulletTankDestroy::onTriggerEnter(eng::Object& other) {
  eng::Animator* own = object().get<eng::Animator>();
  eng::Animator* theirs = other.get<eng::Animator>();
  const bool isTank = other.nameContains("Tank");
  const bool isPlayer = other.nameContains("Player");

  if (isFriendly && isTank && !isPlayer) {
    if (getBool(own, "hit") || getBool(theirs, "hit")) return;
    setBool(own, "hit", true);
    hitEnemyTank(other, shooterPlayer());
    return;
  }

  // A player's shot on the other player's tank: it explodes there and stuns, never hurts.
  if (isFriendly && isPlayer) {
    const eng::Object* from = shooter();
    // Leaving before the flag is set keeps the bullet live, so touching its own shooter does not
    // spend it.
    if (!from || from == &other || !from->nameContains("Player")) return;
    if (getBool(own, "hit") || getBool(theirs, "hit")) return;
    setBool(own, "hit", true);
    other.send("Stun");
    play(ironHit);
    return;
  }

  // Every live hit on a carrier hands its kind over; the power-up ignores 0.
  if (isTank && isFriendly && !getBool(own, "hit") && !getBool(theirs, "hit")) handOver(other, theirs);

  if (!((isFriendly && isTank) || (!isFriendly && isPlayer))) return;
  if (getBool(own, "hit") || getBool(theirs, "hit")) return;
  setBool(own, "hit", true);

  if (isPlayer) {
    // The bullet is already marked, so a shield uses it up while the tank gets no "Hit".
    if (getBool(theirs, "shield")) return;
    other.send("Hit");
    setBool(theirs, "hit", true);
    play(tankDestroy);
    if (Settings::control) Settings::control->vibrateForHit();
    return;
  }
}

void BulletTankDestroy::handOver(eng::Object& tank, eng::Animator* anim) const {
  const int32_t kind = anim ? anim->getInt("bonus") : 0;
  if (eng::Object* p = powerUp.get()) p->send("ShowPowerUp", kind);
  tank.send("SetBonus", int32_t{0});
  // Cleared here as well as by message, so a second bullet reading the animation before the tank
  // refreshes it finds 0.
  if (anim) anim->setInt("bonus", 0);
}

void BulletTankDestroy::hitEnemyTank(eng::Object& tank, int32_t player) const {
  eng::Animator* theirs = tank.get<eng::Animator>();
  if (getBool(theirs, "hit")) return;
  handOver(tank, theirs);
  // With 3 lives the tank is sent 2 and stands; with 1, or 0 for want of an animation, it
  // explodes.
  const int32_t lives = theirs ? theirs->getInt("lives") : 0;
  if (lives > 1) {
    tank.send("SetLives", lives - 1);
    play(ironHit);
    return;
  }
  setBool(theirs, "hit", true);
  play(tankDestroy);
  GameControl::countDestroyedTank(tank, player);
}
