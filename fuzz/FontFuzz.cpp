// The font loading of the text cache: any font file is refused or opened, and an opened one
// draws the game's kinds of text (Latin, both Chinese scripts, the signs on buttons) in
// pictures in proportion to its size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = TTF_Init() == 0;
  if (!ready) std::abort();
  constexpr int kSize = 16;
  std::string why;
  TTF_Font* font = eng::openFont(std::span<const uint8_t>(data, size), kSize, &why);
  if (!font) return 0;
  static const char* const kTexts[] = {"STAGE 12  0123456789", "\xe5\x85\xb3\xe9\x97\xad \xe2\x9c\x95",
                                       "\xe9\x97\x9c\xe9\x96\x89 \xe2\xac\x85"};
  for (const char* text : kTexts) {
    // As the text cache draws: only what stays in proportion.
    if (!eng::textInProportion(font, text, kSize)) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (s && s->h > eng::kFontMetricsLimit * kSize) std::abort();
    if (s) SDL_FreeSurface(s);
  }
  TTF_CloseFont(font);
  return 0;
}
