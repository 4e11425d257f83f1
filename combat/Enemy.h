#pragma once
// Drives an enemy tank: straight along one axis, a fresh random direction every 3 seconds, a
// random turn when it bumps into something while heading into the field's edge. Mirrors its
// direction, movement, carrier mark and armour into the tank's animation. Templates and
// frozen tanks (isTemplate) stand inert.
#include <cstdint>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"

class Enemy : public eng::Behaviour<Enemy> {
 public:
  // Set with the template.
  float MaxSpeed = 0;  // units per physics step, from its kind's row
  bool isTemplate = false;
  int32_t bonus = 0;  // the power-up carried (its kind's number); 0 for none
  int32_t lives = 1;  // hits it takes yet, from its kind's row
  // Kept by the code.
  eng::ObjectRef tank;
  eng::ComponentRef<eng::Animator> anim;
  float input_x = 0;
  float input_y = -1;
  bool isMoving = false;
  bool changingPos = false;
  std::optional<eng::Random> r;

  // Past these a tank's centre is at the field's edge.
  static constexpr float kEdge = 11.5f;
  static constexpr float kDirectionTime = 3.0f;

  Enemy() = default;
  // A copy keeps the template's settings; its direction, timer and generator start afresh.
  Enemy(const Enemy& other);

  static void declareMessages(eng::Messages<Enemy>& m);

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(eng::Object& other) override;

  void SetIsTemplate(bool value) { isTemplate = value; }
  void SetBonus(int32_t value) { bonus = value; }
  void SetLives(int32_t value) { lives = value; }
  eng::Routine ChangePostition();
  void SetRandomValues();

  // The turn at an edge for a draw a (0 to 49): along the axis it was heading on, back with
  // k = 1; otherwise onto the other axis, negative with k = 0, positive with k = 2.
  static void turnAtEdge(float& along, float& across, int a);

 private:
  void takeOwnParts();
  int draw();
  bool exploding() const;
  void writeDirection();
};
