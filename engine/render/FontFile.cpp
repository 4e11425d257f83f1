#include "engine/render/FontFile.h"

#include <algorithm>

namespace eng {

namespace {

TTF_Font* checked(TTF_Font* font, int pixelSize, std::string* why) {
  if (!font) {
    if (why) *why = TTF_GetError();
    return nullptr;
  }
  const int limit = kFontMetricsLimit * pixelSize;
  int wide = 0, high = 0;
  const int height = TTF_FontHeight(font);
  // A digit and a wide letter stand for the widths: numbers are on every screen.
  for (const char* sample : {"0", "M"}) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, sample, &w, &h) == 0) {
      wide = std::max(wide, w);
      high = std::max(high, h);
    }
  }
  if (height > 0 && height <= limit && wide <= limit && high <= limit) return font;
  if (why)
    *why = "its metrics are out of proportion: lines " + std::to_string(height) + " and characters " +
           std::to_string(wide) + " pixels at size " + std::to_string(pixelSize);
  TTF_CloseFont(font);
  return nullptr;
}

}  // namespace

TTF_Font* openFont(const std::filesystem::path& file, int pixelSize, std::string* why) {
  return checked(TTF_OpenFont(file.c_str(), pixelSize), pixelSize, why);
}

TTF_Font* openFont(std::span<const uint8_t> bytes, int pixelSize, std::string* why) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  return checked(TTF_OpenFontRW(rw, 1, pixelSize), pixelSize, why);
}

}  // namespace eng
