// A custom stage's map text with its roster line: any text names a roster of 1 to the last
// stage with one, or none; and the line written for each roster reads back as that roster.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battle/Rosters.h"
#include "battlefield/MapText.h"
#include "editor/RosterLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t roster = editor::rosterOf(text);
  if (roster < 0 || roster > rosters::kStages) std::abort();
  // The map part as the game reads it, with a roster line written after its rows.
  const battlefield::MapText map = battlefield::MapText::parse(text);
  std::string written;
  for (const std::string& row : map.rows) written += row + "\n";
  const int32_t n = static_cast<int32_t>(size % (rosters::kStages + 1));
  written += editor::rosterLine(n);
  if (editor::rosterOf(written) != n) std::abort();
  return 0;
}
