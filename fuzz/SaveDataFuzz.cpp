// The save file reader: any bytes are refused or read, and what is read writes back as a
// file that reads the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "foundations/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const auto read = SaveData::decode(std::span<const uint8_t>(data, size), &why);
  if (!read) return 0;
  const auto again = SaveData::decode(read->encode());
  if (!again || !(*again == *read)) std::abort();
  SaveData padded = *read;
  padded.padStages();
  if (padded.levelCompleted.size() < static_cast<size_t>(SaveData::kStages)) std::abort();
  return 0;
}
