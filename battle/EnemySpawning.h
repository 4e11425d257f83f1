#pragma once
// The enemy spawner: lets the stage's 20 roster tanks in one at a time through the three
// spawn points along the top edge, at most four on the field at once (more with partners), marks every fourth as
// a power-up carrier, hides an icon per tank on its way, and brings up the tally once the
// last one is gone. Its own object moves between the spawn points and plays the entry effect.
#include <array>
#include <cstdint>
#include <optional>

#include "battle/Rosters.h"
#include "battlefield/EnemyKinds.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"

class EnemySpawning : public eng::Behaviour<EnemySpawning> {
 public:
  // Kept by the code. A stage number without a roster keeps the one held: the last stage's
  // from the start, so that playing on past it repeats it.
  rosters::Roster tanks = *rosters::forStage(rosters::kStages);
  eng::ObjectRef trans;
  eng::ComponentRef<eng::Animator> anim;
  std::optional<eng::Random> r;
  int32_t next = 0;  // roster index of the next tank to enter
  // Set with the scene.
  eng::ObjectRef eagle;  // the stage loader's object, asked "GetMultiplayer"
  eng::ObjectRef generatedEnemyFolder;
  eng::TemplateRef easyTank, fastTank, mediumTank, strongTank;
  std::array<eng::ObjectRef, rosters::kTanksPerStage> EnemyIcons;
  eng::ObjectRef CountTanks;  // the tally, hidden during the battle
  eng::ObjectRef powerUp;     // its freeze holds a tank that enters meanwhile
  // Kept by the code.
  bool isShowCountTanks = false;

  static constexpr eng::Vec3 kFirstSpawnPoint{-12, 12, 0};
  static constexpr float kSpawnStep = 12;
  static constexpr int kSpawnPoints = 3;
  // Enemies on the field at once: four against one player, two more for each partner.
  static constexpr int32_t kMostOnField = 4;
  static constexpr int32_t kMorePerPartner = 2;
  static constexpr float kTallyDelay = 2;
  static constexpr int32_t kStrongLives = kEnemyKinds[3].lives;  // the armoured tank's hits
  // A tank's footprint: two cells a side about its centre.
  static constexpr float kTankSize = 2;

  static void declareMessages(eng::Messages<EnemySpawning>& m);

  void start() override;
  void update() override;
  void Reset();

 private:
  eng::Routine showCountTanks();
  // Called by the end of the entry effect.
  void SpawnEnemy();
  void PushPosition();
  const eng::TemplateRef* templateOf(int32_t kind) const;
  // Some tank, the player's or an enemy, stands on the spawn point's square.
  bool spawnPointTaken() const;
  // Moves on from a taken spawn point to the next free one in the cyclic order; false, and
  // back where it was, when all three are taken.
  bool reachFreeSpawnPoint();
  // The base is hit (its game over follows) or the game is over: nothing enters any more.
  bool baseLost() const;
  bool battleOver() const;
};
