/*
 * Opens the first font file of a fixed list that SDL2_ttf accepts, then turns rendered text into
 * rows of 'X' and '.'. The font stays open for the object's lifetime, so glyph() only renders and
 * copies; without a font it returns nullopt.
 */
#include "tools/assetgen/unifont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

namespace assetgen {

Unifont::Unifont() {
  if (TTF_Init() != 0) return;
  for (const char* p : {"/usr/share/fonts/opentype/unifont/unifont.otf", "/usr/share/fonts/truetype/unifont/unifont.ttf"}) {
    if (!std::filesystem::exists(p)) continue;
    if (TTF_Font* f = TTF_OpenFont(p, 16)) {
      TTF_SetFontHinting(f, TTF_HINTING_MONO);
      font_ = f;
      path_ = p;
      return;
    }
  }
}

Unifont::~Unifont() {
  // The font must be closed while the library is still initialised, so TTF_Quit() comes last.
  if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
  TTF_Quit();
}

std::optional<std::vector<std::string>> Unifont::glyph(const std::string& utf8) const {
  if (!font_) return std::nullopt;
  auto* f = static_cast<TTF_Font*>(font_);
  SDL_Surface* s = TTF_RenderUTF8_Solid(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return std::nullopt;
  std::vector<std::string> rows(size_t(s->h), std::string(size_t(s->w), '.'));
  SDL_LockSurface(s);
  // A solid rendering is 8-bit palettised: index 0 is the background.
  for (int y = 0; y < s->h; ++y) {
    // SDL may pad rows, so a row starts at y * pitch, not y * w.
    const auto* line = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (line[x] != 0) rows[size_t(y)][size_t(x)] = 'X';
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return rows;
}

}  // namespace assetgen
