#pragma once
// A tank's gun, on the player's tank and on every enemy tank. It fires by copying its bullet
// template one unit ahead of the tank, keeps the tank within its limit of bullets in flight,
// and ends the tank's explosion: an enemy goes, the player's tank is parked and either comes
// back with a shield or, with no lives left, ends the game through the base.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundations/ArgsPointer.h"

class Shooting : public eng::Behaviour<Shooting> {
 public:
  // Set with the scene.
  eng::ObjectRef generatedBulletFolder;  // fired bullets go under it
  eng::TemplateRef bullet;               // then "SetBullet"
  eng::ObjectRef eagle;                  // the base, told "FinishGame"
  bool isTemplate = false;               // while set the gun is off
  bool isNPC = false;
  int32_t player = 1;  // the seat, from 1: the first reads its shoot flag and the G key, another its own flag in play
  eng::ComponentRef<eng::SoundSource> shotSound;
  // Kept by the code.
  eng::ObjectRef tank;
  eng::ComponentRef<eng::Animator> anim;
  int32_t alreadyShot = 0;  // bullets in flight or scheduled
  int32_t maxBulletsAtOneTime = 1;
  // code: parked with no lives left while another seat's tank plays on, and the game goes on
  bool isOut = false;

  // Where the player's destroyed tank waits, outside the field.
  static constexpr eng::Vec3 kParking{120, 20, 0};
  static constexpr float kEnemyShotDelay = 0.2f;
  static constexpr float kRespawnDelay = 1.5f;
  static constexpr float kGameOverDelay = 3.0f;
  static constexpr int32_t kRespawnShield = 6;

  static void declareMessages(eng::Messages<Shooting>& m);

  void start() override;
  void update() override;

  // Switched on again, a tank that was out is back in the game.
  void SetIsTemplate(bool value) {
    isTemplate = value;
    if (!value) isOut = false;
  }
  void GetIsOut(ArgsPointer<bool>& pointer) { pointer.Args({isOut}); }
  void SetShooting(bool shouldAddBullet);
  void SetBullet(eng::TemplateRef value) { bullet = value; }
  void SetMaxBullets(int32_t max) { maxBulletsAtOneTime = max; }
  // Called by the end of the tank's explosion animation.
  void Destroy();
  bool canShoot() const { return alreadyShot < maxBulletsAtOneTime; }
  void LaunchBullet();
  eng::Routine DelayShootingFor(float time);
  eng::Routine FinishGameAfter(float time);

 private:
  void takeOwnParts();
  bool exploding() const;
  void respawn();
  bool partnerPlaysOn() const;
};
