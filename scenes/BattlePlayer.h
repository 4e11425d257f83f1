#pragma once
// The player's tank state for the battle scene.
#include "scenes/BattleWeapons.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

// Gives the player's tank its lives, level and shield: the bullet of each level, the shield
// picture on a child of the tank, and livesText (an object with a text) showing the lives.
void equipPlayerState(eng::Engine& e, eng::Object& tank, const BattleWeapons& weapons, eng::Object& livesText);
