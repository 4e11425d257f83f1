/*
 * Sets "hit" on an entering bullet, which ends its flight in Bullet::fixedUpdate; the bullet
 * itself decides whether to sound.
 */
#include "combat/BulletDestroy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

void BulletDestroy::onTriggerEnter(eng::Object& other) {
  if (!other.nameContains("Bullet")) return;
  if (eng::Animator* a = other.get<eng::Animator>()) a->setBool("hit", true);
  other.send("PlayIronHitSound");
}
