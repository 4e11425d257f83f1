#include "combat/Shooting.h"

#include "battle/GameControl.h"
#include "combat/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "foundations/ArgsPointer.h"
#include "foundations/ExtensionMethods.h"
#include "foundations/Settings.h"

namespace {

bool soundOn() { return Settings::control && Settings::control->IsSoundOn; }

// The bullet's turn for its flight: the pictures face left at no turn.
float turnAngle(float ix, float iy) {
  if (ix == 0 && iy == 1) return 270;
  if (ix == 1 && iy == 0) return 180;
  if (ix == 0 && iy == -1) return 90;
  return 0;
}

}  // namespace

void Shooting::declareMessages(eng::Messages<Shooting>& m) {
  m.on("SetIsTemplate", &Shooting::SetIsTemplate)
      .on("SetShooting", &Shooting::SetShooting)
      .on("SetBullet", &Shooting::SetBullet)
      .on("SetMaxBullets", &Shooting::SetMaxBullets)
      .on("Destroy", &Shooting::Destroy)
      .on("GetIsOut", &Shooting::GetIsOut);
}

void Shooting::start() { takeOwnParts(); }

void Shooting::takeOwnParts() {
  tank = object();
  anim = object().get<eng::Animator>();
}

bool Shooting::exploding() const {
  const eng::Animator* a = anim.get();
  return a && a->getBool("hit");
}

void Shooting::update() {
  GameControl* gc = GameControl::control;
  // Only the gun of a player in the battle takes that player's fire button.
  const bool reads = !isNPC && (player == 1 || (gc && gc->playerInPlay(player)));
  if (gc && (gc->isGameOver || gc->isStopControl)) {
    // A held button stays pending; a tap made while nothing may fire is gone.
    if (reads) gc->flags(player).shootLooked(false);
    return;
  }
  const Player* state = isNPC ? nullptr : object().get<Player>();
  const bool free = !isTemplate && canShoot() && !exploding() && !(state && state->isStunned());
  if (isNPC) {
    // An enemy decides on its own and leaves the player's fire button alone.
    if (free) {
      ++alreadyShot;
      startRoutine(DelayShootingFor(kEnemyShotDelay));
    }
    return;
  }
  if (!reads) return;
  // G is the first player's key, on a keyboard of one player or two.
  const bool key = player == 1 && engine().input().keyDown("G");
  const bool fire = free && ((gc && gc->flags(player).shootWanted()) || key);
  if (fire) {
    ++alreadyShot;
    LaunchBullet();
  }
  if (gc) gc->flags(player).shootLooked(fire);
}

eng::Routine Shooting::DelayShootingFor(float time) {
  co_await eng::seconds(time);
  // A tank hit meanwhile fires nothing, and its count stays raised until it goes.
  if (!exploding()) LaunchBullet();
}

void Shooting::LaunchBullet() {
  if (tank.empty()) takeOwnParts();
  eng::Object* self = tank.get();
  const eng::Object* shot = bullet.get();
  if (!self || !shot) return;
  const eng::Animator* a = anim.get();
  const float ix = a ? a->getFloat("input_x") : 0;
  const float iy = a ? a->getFloat("input_y") : 0;
  const eng::Vec3 at = self->position() + eng::Vec3{ix, iy, 0};
  eng::Object& copy = engine().instantiate(*shot, at, self->rotation(), generatedBulletFolder.get());
  copy.setRotation(copy.rotation() + turnAngle(ix, iy));
  if (eng::Animator* b = copy.get<eng::Animator>()) {
    b->setFloat("input_x", ix);
    b->setFloat("input_y", iy);
  }
  copy.send("SetIsTemplate", false);
  copy.send("SetShooterTank", self->ref());
  if (!isNPC && soundOn())
    if (eng::SoundSource* s = shotSound.get()) s->play();
}

void Shooting::SetShooting(bool shouldAddBullet) {
  alreadyShot += shouldAddBullet ? 1 : -1;
  if (alreadyShot < 0) alreadyShot = 0;
  if (alreadyShot > maxBulletsAtOneTime) alreadyShot = maxBulletsAtOneTime;
}

void Shooting::Destroy() {
  if (isNPC) {
    engine().remove(object());
    return;
  }
  object().setPosition(kParking);
  object().send("SetLevel", int32_t{1});
  object().send("SetIsTemplate", true);
  ArgsPointer<int32_t> lives;
  object().send("GetLives", eng::box(lives));
  // A tank that nobody keeps lives for has none left.
  const int32_t left = lives.Args().empty() ? 0 : lives[0];
  if (left > 0) {
    ExtensionMethods::DoAfter(*this, kRespawnDelay, [this] { respawn(); });
  } else if (partnerPlaysOn()) {
    // Out of lives with the partner still in the battle: parked for the rest of the game.
    isOut = true;
  } else {
    startRoutine(FinishGameAfter(kGameOverDelay));
  }
}

bool Shooting::partnerPlaysOn() const {
  // Another seat's tank still in the battle.
  const GameControl* gc = GameControl::control;
  if (!gc) return false;
  for (const PlayerSeat& seat : gc->seats) {
    const eng::Object* t = seat.tank.get();
    const Shooting* gun = t && t != &object() ? t->get<Shooting>() : nullptr;
    if (gun && !gun->isOut) return true;
  }
  return false;
}

void Shooting::respawn() {
  object().send("ResetPosition");
  if (eng::Animator* a = anim.get()) a->setBool("hit", false);
  alreadyShot = 0;
  isTemplate = false;
  object().send("SetShield", kRespawnShield);
}

eng::Routine Shooting::FinishGameAfter(float time) {
  if (GameControl* gc = GameControl::control)
    if (eng::Object* caption = gc->GameOverText.get()) caption->setActive(true);
  co_await eng::seconds(time);
  if (eng::Animator* a = anim.get()) a->setBool("hit", false);
  if (eng::Object* base = eagle.get()) base->send("FinishGame");
}
