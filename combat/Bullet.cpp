#include "combat/Bullet.h"

#include "engine/core/Engine.h"
#include "foundations/Settings.h"

namespace {

bool soundOn() { return Settings::control && Settings::control->IsSoundOn; }

}  // namespace

void Bullet::declareMessages(eng::Messages<Bullet>& m) {
  m.on("SetIsTemplate", &Bullet::SetIsTemplate)
      .on("SetShooterTank", &Bullet::SetShooterTank)
      .on("PlayBrickHitSound", &Bullet::PlayBrickHitSound)
      .on("PlayIronHitSound", &Bullet::PlayIronHitSound)
      .on("DestroyAfterAnimationFinishes", &Bullet::DestroyAfterAnimationFinishes);
}

// The gun writes the direction between the copy and its start, so it is read here.
void Bullet::start() {
  anim = object().get<eng::Animator>();
  trans = object();
  if (const eng::Animator* a = anim.get()) {
    input_x = a->getFloat("input_x");
    input_y = a->getFloat("input_y");
  }
}

bool Bullet::exploding() const {
  const eng::Animator* a = anim.get();
  return a && a->getBool("hit");
}

void Bullet::fixedUpdate() {
  if (isTemplate || exploding()) return;
  eng::Object* t = trans.get();
  if (!t) return;
  t->setPosition(t->position() + eng::Vec3{speed * input_x, speed * input_y, 0});
}

void Bullet::onTriggerEnter(eng::Object& other) {
  if (!other.nameContains("Bullet") || isTemplate) return;
  // An exploding bullet has done its work: the other flies on through its explosion, to hit
  // what it was going to hit.
  const eng::Animator* theirs = other.get<eng::Animator>();
  if (exploding() || (theirs && theirs->getBool("hit"))) return;
  // Two bullets that meet in flight cancel out: no explosion, no sound.
  engine().remove(object());
  engine().remove(other);
}

void Bullet::onDestroy() {
  // Whatever removed the bullet, its gun may fire again; a gun already gone hears nothing.
  if (eng::Object* shooter = tank.get()) shooter->send("SetShooting", false);
}

void Bullet::DestroyAfterAnimationFinishes() {
  if (!isTemplate) engine().remove(object());
}

void Bullet::PlayBrickHitSound() {
  if (isFriendly && soundOn())
    if (eng::SoundSource* s = brickHit.get()) s->play();
}

void Bullet::PlayIronHitSound() {
  if (isFriendly && soundOn())
    if (eng::SoundSource* s = ironHit.get()) s->play();
}
