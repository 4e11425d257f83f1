#pragma once
// Each seat's tank, the first player's first: its object's name under the battlefield (which
// the scene dump, the runner's verbs and the tests know, and the stem of its pictures), its
// animation machine, and its start, one of the map checks' player starts. The battle scene,
// the tanks and the construction screen read it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battlefield/MapCheck.h"
#include "engine/core/Math.h"

struct SeatTank {
  std::string_view name;
  std::string_view machine;
};
inline constexpr std::array<SeatTank, 2> kSeatTanks{{{"Player", "PlayerTank"}, {"Player2", "Player2Tank"}}};
static_assert(battlefield::kPlayerSpot + kSeatTanks.size() == battlefield::kMapSpots.size(),
              "the map checks keep a start for every seat");

// The centre of a seat's tank (from 1) at its start: its 2 x 2 cells of the map checks' starts.
constexpr eng::Vec3 seatStart(int32_t player) {
  const battlefield::MapSpot s = battlefield::kMapSpots[static_cast<size_t>(battlefield::kPlayerSpot + player - 1)];
  return {static_cast<float>(s.c - 12), static_cast<float>(12 - s.r), 0};
}
