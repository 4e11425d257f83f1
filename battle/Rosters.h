#pragma once
// The enemy rosters of the stages: 20 kind codes each, in order of entry. Kinds: 1 easy,
// 2 fast, 3 medium, 4 strong.
#include <array>
#include <cstdint>

namespace rosters {

constexpr int32_t kTanksPerStage = 20;
constexpr int32_t kStages = 35;

using Roster = std::array<int32_t, kTanksPerStage>;

// The roster of stage 1 to kStages; nullptr for any other stage number.
const Roster* forStage(int32_t stage);

}  // namespace rosters
