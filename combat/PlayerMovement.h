#pragma once
// Drives the player's tank from the battle controller's direction flags: one of the four axis
// directions at a fixed distance per physics step, kept on whole units across its way. Feeds
// the tank's animation with its direction and movement, plays the engine sounds, and puts
// the tank back at its start on "ResetPosition". Walls stop it through its physics body.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PlayerMovement : public eng::Behaviour<PlayerMovement> {
 public:
  // Set with the scene.
  float MaxSpeed = 0.1f;  // units per physics step
  // Kept by the code: the tank's own animation and placement.
  eng::ComponentRef<eng::Animator> anim;
  eng::ObjectRef trans;
  // Set with the scene: the seat, from 1. Only the tank of a seat in play reads that seat's
  // flags and plays engine sounds: the first player's always, the others' in their battles.
  int32_t player = 1;
  // Kept by the code.
  bool isMoving = false;
  float axis_x = 0;  // -1, 0 or 1 from the flags
  float axis_y = 0;
  float input_x = 0;  // the direction of travel and facing; starts up
  float input_y = 1;
  // Set with the scene.
  eng::ComponentRef<eng::SoundSource> notMovingSound;
  eng::ComponentRef<eng::SoundSource> movingSound;

  static void declareMessages(eng::Messages<PlayerMovement>& m);

  // Takes its own animation and placement here rather than at start: the stage start
  // resets the tank while the scene wakes.
  void awake() override;
  void update() override;
  void fixedUpdate() override;

  void ResetPosition();
  void CalculateAxis();
  void ChangeInputFromMultipleKeyPresses();
  void ActualyChangingCoordinatesAccordingToInput();
  void ApplyMovementSound();
  bool IsSomethingPressed() const;

 private:
  void takeOwnParts();
  bool exploding() const;
  void stopEngineSounds();
};
