#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteSource.h"

namespace eng {
namespace {

// Textures of fully opaque pictures (most cells) are copied without blending: much faster
// in the software renderer, and the same picture.
bool opaque(SDL_Surface* s) {
  const auto* px = static_cast<const Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((px[y * stride + x] >> 24) != 0xFF) return false;
  return true;
}

}  // namespace

TextureCache::TextureCache(Engine& engine, SDL_Renderer* renderer) : engine_(engine), renderer_(renderer) {}

TextureCache::~TextureCache() {
  for (auto& [name, p] : pictures_)
    if (p.texture != standIn_.texture) SDL_DestroyTexture(p.texture);
  if (standIn_.texture) SDL_DestroyTexture(standIn_.texture);
}

const TextureCache::Picture& TextureCache::get(std::string_view name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  std::string key(name);
  Picture p = load(key);
  return pictures_.emplace(std::move(key), p).first->second;
}

TextureCache::Picture TextureCache::load(const std::string& name) {
  const auto file = engine_.resources().find(name, {".png"});
  if (!file && name == kMissingPicture) return standIn();
  if (!file) {
    engine_.log().warning("picture not found: " + name);
    return standIn();
  }
  SDL_Surface* raw = IMG_Load(file->c_str());
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!s) {
    engine_.log().warning("picture damaged: " + name + " (" + SDL_GetError() + ")");
    return standIn();
  }
  const bool isOpaque = opaque(s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Picture p{t, s->w, s->h, false};
  SDL_FreeSurface(s);
  if (!t) {
    engine_.log().warning("picture cannot be drawn: " + name + " (" + SDL_GetError() + ")");
    return standIn();
  }
  SDL_SetTextureBlendMode(t, isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return p;
}

const TextureCache::Picture& TextureCache::standIn() {
  if (standIn_.texture) return standIn_;
  // One cell's size, in 2 x 2 checks of magenta and black.
  constexpr int kSize = 8;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) {
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        px[y * (s->pitch / 4) + x] = ((x / 2 + y / 2) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    standIn_.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  standIn_.width = kSize;
  standIn_.height = kSize;
  standIn_.standIn = true;
  return standIn_;
}

}  // namespace eng
