#pragma once
// A bullet's hit on a tank: the player's bullets hurt enemy tanks, the enemies' bullets hurt
// the player's tank. An enemy loses a life or explodes, which counts the kill, scores and
// shows a pop-up, for the player who fired; a carrier hands its power-up over; the player's
// shield takes a hit whole. With two players, one's shot on the other's tank only stuns it.
#include <cstdint>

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

 private:
  eng::Object* shooter();
  int32_t shooterPlayer();  // the player credited with the kill: 1 unless another fired
};
