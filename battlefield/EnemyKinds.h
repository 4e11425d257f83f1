#pragma once
// Every kind of enemy tank, one row each: its number in the stages' rosters and the tally's
// rows, its name (the template's, the animation machine's and the pictures' stem), how fast
// it drives, how many hits it takes, its points and how fast its bullets fly. The spawner,
// the tanks, the tally and the tests read it.
#include <array>
#include <cstdint>
#include <string_view>

// Bullet speeds in units per physics step.
inline constexpr float kSlowBullet = 0.25f;
inline constexpr float kFastBullet = 0.4f;

struct EnemyKind {
  int32_t id;
  std::string_view name;
  float speed;  // units per physics step
  int32_t lives;
  int32_t points;
  float bulletSpeed;
};

// Slow and sturdy, quick, middling, and slow with armour.
inline constexpr std::array<EnemyKind, 4> kEnemyKinds{{
    {1, "EasyTank", 0.06f, 1, 100, kSlowBullet},
    {2, "FastTank", 0.12f, 1, 200, kFastBullet},
    {3, "MediumTank", 0.08f, 1, 300, kSlowBullet},
    {4, "StrongTank", 0.06f, 4, 400, kSlowBullet},
}};

// The row of a kind's number; null for any number not listed.
constexpr const EnemyKind* enemyKind(int32_t id) {
  for (const EnemyKind& k : kEnemyKinds)
    if (k.id == id) return &k;
  return nullptr;
}

// The row of a tank by its object's name ("FastTank (copy)"): the first kind it contains.
const EnemyKind* enemyKindNamed(std::string_view objectName);
