/*
 * Builds what the enemy spawner works from: four tank templates and the icons for the tanks still
 * to come. addEnemies first puts EnemySpawning on the spawner, then fills that component's fields
 * with the objects it creates. The four templates share one builder and differ only in their kind
 * and speed, and in the bullet that follows from the kind.
 */
#include "scenes/BattleEnemies.h"

#include <cstddef>
#include <string>

#include "battle/BattleLayout.h"
#include "battle/EnemySpawning.h"
#include "combat/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "scenes/Layers.h"

namespace {

// Slow and sturdy, quick, middling, and slow with armour.
constexpr float kEasySpeed = 0.06f;
constexpr float kFastSpeed = 0.12f;
constexpr float kMediumSpeed = 0.08f;
constexpr float kStrongSpeed = 0.06f;


// kind serves as the object's name and as its animation, and equipGun also searches the name for
// FastTank to pick the quicker bullet. Change that string and the fast tank quietly gets the
// ordinary enemy bullet.
eng::Object& tankTemplate(eng::Engine& e, eng::Object& templates, const char* kind, float speed,
                          eng::Object& bulletFolder, eng::Object& eagle, const BattleWeapons& weapons) {
  eng::Object& t = e.create(kind, &templates);
  t.setPosition(EnemySpawning::kFirstSpawnPoint);
  t.add<eng::Animator>(kind);
  auto& body = t.add<eng::Body>();
  body.type = eng::BodyType::Dynamic;
  body.category = layers::kTank;
  body.mask = layers::kTank | layers::kWall | layers::kWater | layers::kBorder | layers::kBase | layers::kBullet;
  // Just under two cells, so that the tank fits a lane two cells wide.
  body.addBox({1.95f, 1.95f});
  auto& enemy = t.add<Enemy>();
  enemy.MaxSpeed = speed;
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
  spawning.easyTank = tankTemplate(e, templates, "EasyTank", kEasySpeed, bulletFolder, eagle, weapons);
  spawning.fastTank = tankTemplate(e, templates, "FastTank", kFastSpeed, bulletFolder, eagle, weapons);
  spawning.mediumTank = tankTemplate(e, templates, "MediumTank", kMediumSpeed, bulletFolder, eagle, weapons);
  spawning.strongTank = tankTemplate(e, templates, "StrongTank", kStrongSpeed, bulletFolder, eagle, weapons);

  eng::Object& column = e.create("EnemyIcons", &canvas);
  // The array's own size sets how many icons are made. Names count from 1 while the array counts
  // from 0, so EnemyIcons[0] holds EnemyIcon1.
  for (size_t i = 0; i < spawning.EnemyIcons.size(); ++i) {
    // Placed by the battle screen's layout.
    eng::Object& icon = e.create("EnemyIcon" + std::to_string(i + 1), &column);
    eng::RectLayout::addTo(icon, {0, 0}, {0, 0}, {}, {BattleLayout::kIconSize, BattleLayout::kIconSize});
    icon.add<eng::ImageWidget>().picture = "EnemyIcon";
    spawning.EnemyIcons[i] = icon;
  }
}
