#pragma once
// A fired bullet: flies straight along its direction each physics step, vanishes with another
// flying bullet it meets, plays the wall hit sounds of the player's bullets, and on leaving
// the scene gives its place back to the gun that fired it.
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Bullet : public eng::Behaviour<Bullet> {
 public:
  // Kept by the code.
  eng::ComponentRef<eng::Animator> anim;
  eng::ObjectRef trans;
  eng::ObjectRef tank;  // the shooter, from "SetShooterTank"
  float input_x = 0;
  float input_y = 0;
  // Set with the scene.
  bool isTemplate = false;
  bool isFriendly = false;  // the player's bullets: only they sound on brick and steel
  float speed = 0.25f;      // units per physics step
  eng::ComponentRef<eng::SoundSource> brickHit;
  eng::ComponentRef<eng::SoundSource> ironHit;

  static void declareMessages(eng::Messages<Bullet>& m);

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(eng::Object& other) override;
  void onDestroy() override;

  void SetIsTemplate(bool value) { isTemplate = value; }
  void SetShooterTank(eng::ObjectRef shooter) { tank = shooter; }
  void PlayBrickHitSound();
  void PlayIronHitSound();
  // Called by the end of the hit animation.
  void DestroyAfterAnimationFinishes();

 private:
  bool exploding() const;
};
