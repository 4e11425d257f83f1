/*
 * Builds one tank template for each enemy kind and hands them, with the base and the folder for
 * spawned tanks, to the spawner's EnemySpawning component; then fills a column with enemy icons.
 * The bullet templates in weapons must exist already, because a tank template picks its bullet
 * while it is being built.
 */
#include "scenes/BattleEnemies.h"

#include <array>
#include <cstddef>
#include <string>

#include "battle/BattleLayout.h"
#include "battle/EnemySpawning.h"
#include "battlefield/EnemyKinds.h"
#include "combat/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "scenes/Layers.h"

namespace {

eng::Object& tankTemplate(eng::Engine& e, eng::Object& templates, const EnemyKind& kind, eng::Object& bulletFolder,
                          eng::Object& eagle, const BattleWeapons& weapons) {
  // One name serves three uses: the object's name, its animation machine, and the key equipGun
  // uses to find the kind's bullet speed. Renaming the object alone would lose the fast bullet.
  const std::string name(kind.name);
  eng::Object& t = e.create(name, &templates);
  t.setPosition(EnemySpawning::kFirstSpawnPoint);
  t.add<eng::Animator>(name);
  auto& body = t.add<eng::Body>();
  body.type = eng::BodyType::Dynamic;
  body.category = layers::kTank;
  body.mask = layers::kTank | layers::kWall | layers::kWater | layers::kBorder | layers::kBase | layers::kBullet;
  // Just under two cells, so that the tank fits a lane two cells wide.
  body.addBox({1.95f, 1.95f});
  auto& enemy = t.add<Enemy>();
  enemy.MaxSpeed = kind.speed;
  enemy.lives = kind.lives;
  enemy.isTemplate = true;
  equipGun(t, weapons, bulletFolder, eagle, /*isNPC=*/true, 0);
  return t;
}

}  // namespace

void addEnemies(eng::Engine& e, eng::Object& templates, eng::Object& spawner, eng::Object& enemyFolder,
                eng::Object& eagle, eng::Object& bulletFolder, const BattleWeapons& weapons, eng::Object& canvas) {
  auto& spawning = spawner.add<EnemySpawning>();
  spawning.eagle = eagle;
  spawning.generatedEnemyFolder = enemyFolder;
  // The order must follow kEnemyKinds: entry k fills slot k. The assertion below checks only the
  // count, so a reordered table would compile and put kinds in the wrong slots.
  const std::array<eng::TemplateRef*, 4> slots{&spawning.easyTank, &spawning.fastTank, &spawning.mediumTank,
                                                &spawning.strongTank};
  static_assert(kEnemyKinds.size() == 4, "a template slot for each kind");
  for (size_t k = 0; k < kEnemyKinds.size(); ++k)
    *slots[k] = tankTemplate(e, templates, kEnemyKinds[k], bulletFolder, eagle, weapons);

  eng::Object& column = e.create("EnemyIcons", &canvas);
  for (size_t i = 0; i < spawning.EnemyIcons.size(); ++i) {
    // Placed by the battle screen's layout.
    eng::Object& icon = e.create("EnemyIcon" + std::to_string(i + 1), &column);
    eng::RectLayout::addTo(icon, {0, 0}, {0, 0}, {}, {BattleLayout::kIconSize, BattleLayout::kIconSize});
    icon.add<eng::ImageWidget>().picture = "EnemyIcon";
    spawning.EnemyIcons[i] = icon;
  }
}
