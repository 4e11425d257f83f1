#pragma once
// The line of a custom stage's map text that names its roster: "roster N", the first line
// after the map's rows, N one of the stages that have a roster.
#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

// The stages that bring a roster of their own (the battle's rosters; the last stage plays the
// one before's).
inline constexpr int32_t kRosterStages = 35;

// The roster the text's roster line names, or 0 where there is none or it names no roster.
int32_t rosterOf(std::string_view mapText);
// The line for roster n, with its line end; empty for 0 or less.
std::string rosterLine(int32_t n);

}  // namespace editor
