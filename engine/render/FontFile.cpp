/*
 * Opens a font from a path or from memory and refuses one with outsized metrics. Both ways end in
 * checked(), which tests the line height, then ASCII characters through textInProportion(). Other
 * text can be put to that same test later.
 */
#include "engine/render/FontFile.h"

#include <algorithm>

namespace eng {

namespace {

TTF_Font* checked(TTF_Font* font, int pixelSize, std::string* why) {
  if (!font) {
    if (why) *why = TTF_GetError();
    return nullptr;
  }
  const int height = TTF_FontHeight(font);
  // At size 16 lines may be up to 64 pixels high.
  bool fits = height > 0 && height <= kFontMetricsLimit * pixelSize;
  // Every printable ASCII character: numbers and Latin letters are on every screen.
  for (char c = ' '; fits && c < 0x7F; ++c) fits = textInProportion(font, std::string_view(&c, 1), pixelSize);
  if (fits) return font;
  if (why)
    *why = "its metrics are out of proportion: lines " + std::to_string(height) +
           " pixels high, or a character far larger than that, at size " + std::to_string(pixelSize);
  TTF_CloseFont(font);
  return nullptr;
}

}  // namespace

bool textInProportion(TTF_Font* font, std::string_view text, int pixelSize) {
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find('\n', from), text.size());
    const std::string line(text.substr(from, end - from));
    int w = 0, h = 0;
    // A line that SDL_ttf fails to measure passes.
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 &&
        (h > kFontMetricsLimit * pixelSize || w > kMaxLinePixels))
      return false;
    // With no newline left, end is size(), so this steps past it and the loop stops.
    from = end + 1;
  }
  return true;
}

TTF_Font* openFont(const std::filesystem::path& file, int pixelSize, std::string* why) {
  return checked(TTF_OpenFont(file.c_str(), pixelSize), pixelSize, why);
}

TTF_Font* openFont(std::span<const uint8_t> bytes, int pixelSize, std::string* why) {
  // The bytes are not copied: they must outlive the font, which reads glyphs from them later.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  return checked(TTF_OpenFontRW(rw, 1, pixelSize), pixelSize, why);
}

}  // namespace eng
