#pragma once
// The base the player defends: any bullet that touches it destroys it and the game is over;
// its winding-up resets the players' tanks, empties the battlefield and shows the tally.
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Eagle : public eng::Behaviour<Eagle> {
 public:
  // Set with the scene.
  eng::ComponentRef<eng::SoundSource> eagleDestroy;
  eng::ObjectRef CountTanks;

  static void declareMessages(eng::Messages<Eagle>& m);

  void onTriggerEnter(eng::Object& other) override;
  // Destroyed: the explosion, its sound, the caption; the explosion's end finishes the game.
  // Once down it stays down.
  void fall();
  // Called by the end of the base's destruction animation and by the last player's last loss.
  void FinishGame();
  // A bullet has hit it and its destruction plays: the game is lost, though not yet over.
  bool isHit() const;
};
