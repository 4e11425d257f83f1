// The converter's picture path: any bytes are refused or decoded; a picture of the stage
// size gives 26 lines of 26 cell characters that the map reader reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "battlefield/MapText.h"
#include "battlefield/StagePicture.h"
#include "engine/platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const auto picture = eng::Image::decodePng(std::span<const uint8_t>(data, size), &why);
  if (!picture) return 0;
  if (picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4) std::abort();
  if (!StagePicture::sizeError(*picture, "Quarrenfold_Stage1").empty()) return 0;
  std::string text;
  for (int stage : {1, 17})
    for (int n = StagePicture::kCells - 1; n >= 0; --n) {
      const std::string line = StagePicture::lineOf(*picture, stage, n, nullptr);
      if (line.size() != static_cast<size_t>(StagePicture::kCells)) std::abort();
      if (stage == 1) text += line + "\n";
    }
  const battlefield::MapText map = battlefield::MapText::parse(text);
  if (!map.unknown.empty() || map.shortLines != 0 || map.missingRows != 0) std::abort();
  return 0;
}
