#pragma once
// A picture being made: 8-bit RGBA pixels, rows top to bottom.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
bool parseHexColor(const std::string& text, Rgba& out);

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;

  Image() = default;
  Image(int width, int height, Rgba fill = {}) : w(width), h(height), px(size_t(width) * height, fill) {}

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
  const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }

  // Draws src with its top-left corner at (x, y); transparent pixels leave the target as it was.
  void blit(const Image& src, int x, int y);
  void fillRect(int x, int y, int width, int height, Rgba c);
  // Quarter turns counter-clockwise.
  Image rotated(int quarterTurns) const;
  Image scaled(int factor) const;  // nearest neighbour
};

// Writes a palette PNG when the picture has at most 256 colours (with the smallest bit depth
// that holds them), RGBA otherwise. Returns false and fills error on failure.
bool savePng(const Image& img, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace assetgen
