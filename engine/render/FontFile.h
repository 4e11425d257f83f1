#pragma once
// Opening a font file at a pixel size, checked: SDL_ttf opens some damaged fonts whose
// metrics claim lines thousands of pixels high, and every text drawn with one would ask for
// a picture of gigabytes. Such a font is refused like one that does not open.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// The open font (the caller closes it), or null with the reason. TTF_Init must have run.
TTF_Font* openFont(const std::filesystem::path& file, int pixelSize, std::string* why);
TTF_Font* openFont(std::span<const uint8_t> bytes, int pixelSize, std::string* why);

// A line of text or a character may be at most this many times the font's size high, and a
// line at most kMaxLinePixels wide.
constexpr int kFontMetricsLimit = 4;
constexpr int kMaxLinePixels = 16384;

// Whether every line of text, drawn with the font, stays within those bounds. The font's
// Latin letters and digits are checked as it opens; a character of another script with a
// damaged outline only shows here.
bool textInProportion(TTF_Font* font, std::string_view text, int pixelSize);

}  // namespace eng
