#pragma once
// Helpers shared by the battlefield tests: scratch folders, stage pictures, file lines.
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "battlefield/MapText.h"
#include "support/TempDir.h"
#include "engine/platform/Image.h"

namespace battlefieldtest {

using ::TempDir;

inline std::filesystem::path sourceDir() { return BRASTOVEL_SOURCE_DIR; }
inline std::filesystem::path shippedPictures() { return sourceDir() / "assets" / "stages"; }
inline std::filesystem::path shippedMaps() { return sourceDir() / "assets" / "maps"; }

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The lines of a file, without their line feeds.
inline std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::vector<std::string> lines = battlefield::splitLines(readFile(file));
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

inline std::vector<std::string> shippedMap(int stage) {
  const auto map = battlefield::MapText::parse(readFile(shippedMaps() / ("map" + std::to_string(stage) + ".txt")));
  return {map.rows.begin(), map.rows.end()};
}

using Rgb = std::array<uint8_t, 3>;

// A 208 x 208 stage picture whose block of column i and row n (0 = bottom) has one colour.
inline void writePicture(const std::filesystem::path& file, const std::function<Rgb(int i, int n)>& block) {
  eng::Image img;
  img.width = img.height = 208;
  img.rgba.assign(208 * 208 * 4, 255);
  for (int yTop = 0; yTop < 208; ++yTop)
    for (int x = 0; x < 208; ++x) {
      const Rgb c = block(x / 8, (207 - yTop) / 8);
      img.setPixel(x, yTop, c[0], c[1], c[2]);
    }
  if (!img.savePng(file)) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace battlefieldtest
