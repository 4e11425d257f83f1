#pragma once
// The battle's weapons: the bullet templates, the tanks' guns and the field edge's bullet stops.
#include <cstdint>

#include "engine/core/Handle.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

struct BattleWeapons {
  // The player's bullets, by upgrade level: weak at 1, fast at 2 and 3, strong at 4.
  eng::TemplateRef weak, fast, strong;
  // The enemies' bullets: the fast kind fires the quick one.
  eng::TemplateRef enemy, enemyFast;
};

// Adds the bullet templates under templates (a hidden holder), with the hit sounds on a shown
// object of their own: a bullet goes before its sounds end. The ordinary bullets wear down the
// cells of wallFolder; the strong one breaks steel too. Hits on carriers show powerUp.
BattleWeapons addBulletTemplates(eng::Engine& e, eng::Object& templates, eng::Object& wallFolder,
                                 eng::Object& powerUp);

// Gives a tank its gun. An enemy's (isNPC) starts switched off, as an enemy template's must;
// the player's (player 1) gets the shot sound on the tank, and its bullet follows the upgrade
// level from then on.
void equipGun(eng::Object& tank, const BattleWeapons& weapons, eng::Object& bulletFolder, eng::Object& eagle,
              bool isNPC, int32_t player);

// A side of the field's edge that makes bullets explode on it.
void addBorderBulletStops(eng::Object& borderSide);
