#pragma once
// Opening a font file at a pixel size, checked: SDL_ttf opens some damaged fonts whose
// metrics claim lines thousands of pixels high, and every text drawn with one would ask for
// a picture of gigabytes. Such a font is refused like one that does not open.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace eng {

// The open font (the caller closes it), or null with the reason. TTF_Init must have run.
TTF_Font* openFont(const std::filesystem::path& file, int pixelSize, std::string* why);
TTF_Font* openFont(std::span<const uint8_t> bytes, int pixelSize, std::string* why);

// A line of text or a character may be at most this many times the font's size.
constexpr int kFontMetricsLimit = 4;

}  // namespace eng
