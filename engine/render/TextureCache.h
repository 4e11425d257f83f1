#pragma once
// Pictures by resource name, loaded once into textures of one renderer. A missing or
// damaged picture is logged once by name and drawn as a magenta checker, so the game goes on
// and the gap is plain to see.
#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Engine;

class TextureCache {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // picture pixels
    int height = 0;
    bool standIn = false;
  };

  TextureCache(Engine& engine, SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Never null: a stand-in for what cannot be loaded.
  const Picture& get(std::string_view name);
  const Picture& standIn();
  size_t size() const { return pictures_.size(); }

 private:
  Picture load(const std::string& name);
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Engine& engine_;
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Picture, Hash, std::equal_to<>> pictures_;
  Picture standIn_;
};

}  // namespace eng
