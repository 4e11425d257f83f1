/*
 * Writes the roster line and reads it back, giving 0 for a text whose line after the map is not
 * exactly the roster word and a number in range.
 */
#include "editor/RosterLine.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "battlefield/MapText.h"

namespace editor {

namespace {
constexpr std::string_view kRosterWord = "roster ";
}  // namespace

int32_t rosterOf(std::string_view mapText) {
  const std::vector<std::string> lines = battlefield::splitLines(mapText);
  if (lines.size() <= static_cast<size_t>(battlefield::kMapSize)) return 0;
  std::string_view line = lines[battlefield::kMapSize];
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.substr(0, kRosterWord.size()) != kRosterWord) return 0;
  line.remove_prefix(kRosterWord.size());
  int32_t n = 0;
  const auto [end, err] = std::from_chars(line.data(), line.data() + line.size(), n);
  // The number must fill the rest of the line: "roster 12" gives 12, while "roster 12x" and
  // "roster 36" both give 0.
  const bool whole = err == std::errc() && end == line.data() + line.size();
  return whole && n >= 1 && n <= kRosterStages ? n : 0;
}

std::string rosterLine(int32_t n) { return n > 0 ? std::string(kRosterWord) + std::to_string(n) + "\n" : std::string(); }

}  // namespace editor
