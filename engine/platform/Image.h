#pragma once
// A picture in memory: 8-bit RGBA, rows stored top to bottom.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;  // channels from 0 to 1
  bool operator==(const Color&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first

  bool empty() const { return width == 0 || height == 0; }
  uint32_t& at(int x, int y) { return reinterpret_cast<uint32_t*>(rgba.data())[y * width + x]; }
  // Pixel with rows counted from the bottom of the picture, channels from 0 to 1.
  Color pixelFromBottom(int x, int y) const;
  void setPixel(int x, int yFromTop, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

  // A PNG file, or nothing with the reason: another format, a damaged file, or one of more
  // than kMaxPixels pixels (no picture of ours comes near).
  static std::optional<Image> loadPng(const std::filesystem::path& file, std::string* error = nullptr);
  static std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);
  static constexpr int64_t kMaxPixels = 4096 * 4096;
  bool savePng(const std::filesystem::path& file) const;
  // A copy as an SDL surface of the given pixel format (the caller frees it); null on failure.
  SDL_Surface* surface(uint32_t pixelFormat) const;
};

}  // namespace eng
