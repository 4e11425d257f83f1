#pragma once
// The game's version as its replays carry it. Raise it with every change of play (what a
// battle does with the same inputs: rules, tuning, stages, rosters), so that an older replay
// is refused rather than played wrongly; list here the versions known to play the same as
// this one. The browser's build draws its random numbers through another standard library,
// so its battles go otherwise than the desktop's from the same calls: the build is part of
// the version.
#include <array>
#include <string_view>

namespace replay {

#ifdef __EMSCRIPTEN__
inline constexpr std::string_view kGameVersion = "1.0 (web)";
#else
inline constexpr std::string_view kGameVersion = "1.0";
#endif
inline constexpr std::array<std::string_view, 0> kPlaysTheSame{};

inline bool playsTheSame(std::string_view version) {
  if (version == kGameVersion) return true;
  for (std::string_view v : kPlaysTheSame)
    if (v == version) return true;
  return false;
}

}  // namespace replay
