#pragma once
// How a stage picture reads as a map: 26 x 26 blocks of 8 x 8 pixels, 208 x 208 in all,
// whose centre pixels give one cell each by their colour. The converter applies it; the
// tools that paint or check pictures share it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Image.h"

namespace eng {
class Log;
}

class StagePicture {
 public:
  static constexpr int32_t kCells = 26;              // blocks per side
  static constexpr int32_t kBlock = 208 / kCells;    // pixels per side of a block
  static constexpr int32_t kPixels = kCells * kBlock;

  // The cell character for a colour with channels from 0 to 1 on a stage.
  static char classify(double r, double g, double b, int stage);
  // The same for the block of column i and row n (0 = bottom), with the base's place empty.
  static char cellFor(const eng::Color& colour, int stage, int i, int n);
  // White is ice on these stages and steel on every other.
  static bool isIceStage(int stage);
  // The colour a stage picture uses for a cell character (8-bit channels, r, g, b).
  static std::optional<std::array<uint8_t, 3>> paintColour(char cell);
  // Why a picture cannot be a stage picture (its size); empty if it can.
  static std::string sizeError(const eng::Image& picture, const std::string& name);
  // The map line of block row n (0 = bottom) of a picture of the stage size; each block
  // read goes to the log when one is given.
  static std::string lineOf(const eng::Image& picture, int stage, int n, eng::Log* log);
};
