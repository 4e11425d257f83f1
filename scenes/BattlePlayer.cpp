/*
 * Sets up the Player component on a tank: its three bullet templates come from weapons, its shield
 * animator sits on a child object, and its lives text is taken from livesText.
 */
#include "scenes/BattlePlayer.h"

#include "combat/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

void equipPlayerState(eng::Engine& e, eng::Object& tank, const BattleWeapons& weapons, eng::Object& livesText) {
  auto& p = tank.add<Player>();
  p.bulletWeak = weapons.weak;
  p.bulletFast = weapons.fast;
  p.bulletStrong = weapons.strong;
  // The shield rides on the tank, drawn by its own machine.
  eng::Object& shield = e.create("Shield", &tank);
  p.shieldAnim = &shield.add<eng::Animator>("Shield");
  p.playerLives = livesText.get<eng::Text>();
}
