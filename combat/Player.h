#pragma once
// The player's tank state: lives, upgrade level and shield. Every frame it equips the tank's
// gun for the level and shows the lives; it collects the power-ups the tank touches. With two
// players, a shot of the partner's stuns the tank for a moment instead of hurting it.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "foundations/ArgsPointer.h"

class Player : public eng::Behaviour<Player> {
 public:
  int32_t level = 1;
  int32_t lives = 3;
  eng::TemplateRef bulletWeak;    // level 1
  eng::TemplateRef bulletFast;    // levels 2 and 3
  eng::TemplateRef bulletStrong;  // level 4
  eng::ComponentRef<eng::Animator> shieldAnim;
  int32_t shieldTime = 0;  // whole seconds left; 0 with no shield
  eng::ComponentRef<eng::Text> playerLives;

  static constexpr float kStunTime = 2;

  static void declareMessages(eng::Messages<Player>& m);

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Object& other) override;

  void SetShield(int32_t time);
  eng::Routine ShieldEnumerator();
  void SetLevel(int32_t value) { level = value; }
  void Hit() { --lives; }
  void GetLives(ArgsPointer<int32_t>& pointer) { pointer.Args({lives}); }
  void SetLives(int32_t value) { lives = value; }
  // The partner's shot: for kStunTime from now the tank neither drives nor fires, and wears
  // its shield's look, which keeps the enemies' shots off it as the shield does.
  void Stun();
  bool isStunned() const { return stunned_; }
  // Which player the tank is, from its gun (1 without one).
  int32_t playerNumber() const;

 private:
  void showShield(bool on);
  eng::Routine StunEnumerator(int32_t round);

  bool stunned_ = false;
  int32_t stunRound_ = 0;  // a newer stun outlasts the countdown of an older one
};
