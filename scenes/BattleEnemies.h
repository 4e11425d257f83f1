#pragma once
// The battle's enemies: the four enemy tank templates, the spawner's component and the column
// of icons for the tanks still to come.
#include "scenes/BattleWeapons.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

// Adds the templates under templates (a hidden holder), gives the spawner (the object with
// the entry effect's animation) its EnemySpawning, which puts the tanks under enemyFolder,
// and lays the 20 icons out beside the field on canvas.
void addEnemies(eng::Engine& e, eng::Object& templates, eng::Object& spawner, eng::Object& enemyFolder,
                eng::Object& eagle, eng::Object& bulletFolder, const BattleWeapons& weapons, eng::Object& canvas);
