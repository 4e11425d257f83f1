#pragma once
// The game's version as its replays carry it. Raise it with every change of play (what a
// battle does with the same inputs: rules, tuning, stages, rosters), so that an older replay
// is refused rather than played wrongly; list here the versions known to play the same as
// this one.
#include <array>
#include <string_view>

namespace replay {

inline constexpr std::string_view kGameVersion = "1.0";
inline constexpr std::array<std::string_view, 0> kPlaysTheSame{};

inline bool playsTheSame(std::string_view version) {
  if (version == kGameVersion) return true;
  for (std::string_view v : kPlaysTheSame)
    if (v == version) return true;
  return false;
}

}  // namespace replay
