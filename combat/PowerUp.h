#pragma once
// The battlefield's one power-up: parked off the field until the player's bullet hits a
// carrier, then shown at a random place with the carrier's kind. It carries out the kinds
// that act on the enemies: destroy all and freeze.
#include <cstdint>

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"
#include "foundations/ArgsPointer.h"

class PowerUp : public eng::Behaviour<PowerUp> {
 public:
  static constexpr eng::Vec3 kParking{0, 100, 0};

  eng::ComponentRef<eng::SoundSource> powerUpTaken;
  eng::ComponentRef<eng::SoundSource> powerUpShowUp;
  int32_t bonus = 1;
  eng::ObjectRef generatedEnemyFolder;
  eng::ObjectRef trans;
  eng::Random r{0};
  int32_t freezeTime = -100;
  int32_t taker = 1;  // code: the player who took it last, credited with its kills

  static void declareMessages(eng::Messages<PowerUp>& m);

  void awake() override;
  void update() override;

  void Reset();
  void ShowPowerUp(int32_t kind);
  void HidePowerUp();
  // Off the field without a sound: nobody took it, the battle ended.
  void LeaveField();
  void SetTaker(int32_t player) { taker = player; }
  void DestroyAllTanks();
  void FreezeTime();
  float GetRanCoord();
  // A freeze is in force: a tank that enters now stands still and holds its fire too.
  bool isFreezing() const { return freezeTime >= 1; }
  void GetFreezing(ArgsPointer<bool>& pointer) { pointer.Args({isFreezing()}); }

 private:
  eng::Routine FreezeEnumerator();
  // The enemy tanks: every object of the enemy folder's walk but those named "Generated".
  template <class F>
  void forEachEnemy(F&& f);
};
