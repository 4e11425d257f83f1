// The game's picture loader, as the texture cache uses it: any bytes are refused with a
// reason or give a picture of at most the allowed size, which converts to the texture format.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const auto picture = eng::Image::decodePng(std::span<const uint8_t>(data, size), &why);
  if (!picture) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (picture->empty() || static_cast<int64_t>(picture->width) * picture->height > eng::Image::kMaxPixels ||
      picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4)
    std::abort();
  SDL_Surface* s = picture->surface(SDL_PIXELFORMAT_ARGB8888);
  if (!s || s->w != picture->width || s->h != picture->height) std::abort();
  SDL_FreeSurface(s);
  return 0;
}
