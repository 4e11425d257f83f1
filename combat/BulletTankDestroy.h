#pragma once
// A bullet's hit on a tank: the player's bullets hurt enemy tanks, the enemies' bullets hurt
// the player's tank. An enemy loses a life or explodes, which counts the kill, scores and
// shows a pop-up, for the player who fired; a carrier hands its power-up over; the player's
// shield takes a hit whole. With two players, one's shot on the other's tank only stuns it.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BulletTankDestroy : public eng::Behaviour<BulletTankDestroy> {
 public:
  // Set with the scene.
  bool isFriendly = false;
  eng::ComponentRef<eng::SoundSource> tankDestroy;  // a tank explodes
  eng::ComponentRef<eng::SoundSource> ironHit;      // an enemy survives the hit
  eng::ObjectRef powerUp;

  void onTriggerEnter(eng::Object& other) override;
  // The player's bullet's hit on an enemy tank not yet exploding: a carrier hands its power-up
  // over, then the tank loses a life or explodes, a kill of that player's. The bullet's own
  // part is left to the caller.
  void hitEnemyTank(eng::Object& tank, int32_t player = 1) const;

 private:
  void handOver(eng::Object& tank, eng::Animator* anim) const;
  eng::Object* shooter();
  int32_t shooterPlayer();  // the player credited with the kill: 1 unless another fired
};
