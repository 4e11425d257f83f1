#pragma once
// Every kind of power-up, one row each: its number (the carrier's mark and the power-up's
// "bonus" animation parameter), its name, its picture, what it does, the points for taking
// it and how long its effect lasts. The spawner draws from it, the tanks act on it, the runner's
// "powerup" verb and the tests read it.
#include <array>
#include <cstdint>
#include <string_view>

enum class PowerUpEffect { Upgrade, DestroyAll, Freeze, Shield, ExtraLife, Fortress };

struct PowerUpKind {
  int32_t id;
  std::string_view name;
  std::string_view picture;  // the first frame; the blink frame adds "Dim"
  PowerUpEffect effect;
  int32_t points;
  int32_t seconds;  // how long the effect lasts; 0 for one that is done at once
};

inline constexpr std::array<PowerUpKind, 6> kPowerUpKinds{{
    {1, "upgrade", "PowerUpStar", PowerUpEffect::Upgrade, 500, 0},
    {2, "destroy all", "PowerUpGrenade", PowerUpEffect::DestroyAll, 500, 0},
    {3, "freeze", "PowerUpClock", PowerUpEffect::Freeze, 500, 15},
    {4, "shield", "PowerUpHelmet", PowerUpEffect::Shield, 500, 15},
    {5, "extra life", "PowerUpTank", PowerUpEffect::ExtraLife, 500, 0},
    {6, "fortress", "PowerUpFortress", PowerUpEffect::Fortress, 500, 20},
}};

inline constexpr int32_t kPowerUpKindCount = static_cast<int32_t>(kPowerUpKinds.size());

// The row of a kind's number; null for 0 (a tank that carried nothing) or any number not listed.
constexpr const PowerUpKind* powerUpKind(int32_t id) {
  for (const PowerUpKind& k : kPowerUpKinds)
    if (k.id == id) return &k;
  return nullptr;
}

constexpr const PowerUpKind& powerUpKindOf(PowerUpEffect effect) {
  for (const PowerUpKind& k : kPowerUpKinds)
    if (k.effect == effect) return k;
  return kPowerUpKinds[0];
}

// A carrier's kind from a draw of 0 to kCarrierDraw - 1: ten draws for each kind, every kind
// equally likely.
inline constexpr int32_t kCarrierDraw = 10 * kPowerUpKindCount;
constexpr int32_t carrierKind(int32_t draw) { return kPowerUpKinds[static_cast<size_t>(draw % kPowerUpKindCount)].id; }

// The kinds are numbered 1, 2, 3, ... in the table's order: the carriers' draw and the
// animation's states count on it.
constexpr bool numberedInOrder() {
  for (size_t i = 0; i < kPowerUpKinds.size(); ++i)
    if (kPowerUpKinds[i].id != static_cast<int32_t>(i) + 1) return false;
  return true;
}
static_assert(numberedInOrder());
