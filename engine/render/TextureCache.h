#pragma once
// Pictures by resource name, loaded once into textures of one renderer. A missing or
// damaged picture is logged once by name and drawn as a magenta checker, so the game goes on
// and the gap is plain to see.
//
// Drawn in software (headless, or a device without a usable GPU driver), a picture copied at
// another size than its own is scaled pixel by pixel in every frame, and a translucent fill is
// blended pixel by pixel: both cost many times a plain copy. There the cache keeps copies of
// pictures scaled once to the sizes they are drawn at, and tiles of the translucent colours,
// so that each frame only copies; copies unused for a while are dropped.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Image.h"

namespace eng {

class Engine;

class TextureCache {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // picture pixels
    int height = 0;
    bool standIn = false;
    SDL_Surface* pixels = nullptr;  // in software: the picture, for scaled copies
  };

  TextureCache(Engine& engine, SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Never null: a stand-in for what cannot be loaded.
  const Picture& get(std::string_view name);
  const Picture& standIn();
  size_t size() const { return pictures_.size(); }

  // Whether the renderer draws in software.
  bool software() const { return software_; }
  // The texture to copy picture p (by that name) from, to a w x h pixel rectangle: in
  // software a copy already of that size, else the picture's own.
  SDL_Texture* fitted(std::string_view name, const Picture& p, int w, int h);
  // In software, a tile of the colour (alpha left to the caller's alpha mod) to copy over
  // an area piece by piece; null elsewhere.
  SDL_Texture* tile(Color colour);
  static constexpr int kTileSize = 256;
  // Called once per drawn frame: drops copies and tiles unused for a while.
  void endFrame();
  size_t copies() const { return copies_.size(); }

 private:
  Picture load(const std::string& name);
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    int64_t lastUsed = 0;
  };
  Engine& engine_;
  SDL_Renderer* renderer_;
  bool software_ = false;
  std::unordered_map<std::string, Picture, Hash, std::equal_to<>> pictures_;
  Picture standIn_;
  // Key: picture name, a tab, the size ("Brick1\t40x40"); tiles: "\tfill" and the colour.
  std::unordered_map<std::string, Copy, Hash, std::equal_to<>> copies_;
  std::string key_;  // reused to look copies up without allocating
  int64_t frame_ = 0;
};

}  // namespace eng
