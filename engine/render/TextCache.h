#pragma once
// Texts rendered with GNU Unifont (Latin, Simplified and Traditional Chinese in one pixel
// font), kept as white textures and tinted when drawn. A text that stops being drawn is
// dropped after a while, so counting texts do not pile up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace eng {

class Engine;

class TextCache {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
    int64_t lastUsed = 0;
  };

  TextCache(Engine& engine, SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text at a pixel height, its lines aligned to each other as given (TTF_WRAPPED_ALIGN_*);
  // null for an empty text or when no font could be loaded.
  const Rendered* get(std::string_view text, int pixelSize, int lineAlign = TTF_WRAPPED_ALIGN_LEFT);
  // Whether a font is there; when it is not, the failure is logged once by name.
  bool hasFont();
  // Called once per drawn frame: drops texts unused for a while.
  void endFrame();

  // The font file: a resource "unifont" (.otf or .ttf) first, then the system's GNU Unifont.
  static std::optional<std::filesystem::path> findFont(Engine& engine);

 private:
  TTF_Font* font(int pixelSize);
  Engine& engine_;
  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  bool looked_ = false;
  bool toldOutOfProportion_ = false;  // a text the font cannot draw in proportion was logged
  std::optional<std::filesystem::path> file_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Rendered> texts_;  // key: pixel size, line alignment, a tab, the text
  std::unordered_set<std::string> reported_;          // texts logged for a missing glyph
  int64_t frame_ = 0;
};

}  // namespace eng
