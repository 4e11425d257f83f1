// The map reader: any text gives a full field of cell characters, and the report of what
// it got wrong is one line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "battlefield/MapText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const battlefield::MapText map = battlefield::MapText::parse(text);
  for (const std::string& row : map.rows) {
    if (row.size() != static_cast<size_t>(battlefield::kMapSize)) std::abort();
    for (char c : row)
      if (!battlefield::isCellChar(c)) std::abort();
  }
  if (map.unknownReport("map1").find('\n') != std::string::npos) std::abort();
  return 0;
}
