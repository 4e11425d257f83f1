#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SpriteSource.h"

namespace eng {
namespace {

// Textures of fully opaque pictures (most cells) are copied without blending: much faster
// in the software renderer, and the same picture.
bool opaque(SDL_Surface* s) {
  // Expects 32-bit pixels with alpha in the top byte, which load() ensures by converting first.
  // Rows are stepped by pitch, as SDL may pad them beyond the width.
  const auto* px = static_cast<const Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((px[y * stride + x] >> 24) != 0xFF) return false;
  return true;
}

constexpr int64_t kKeepFrames = 120;
// Larger copies are not kept: the picture is scaled while drawn, as anywhere else.
constexpr int64_t kMostCopyPixels = 4096 * 4096;

// Clamps to 0..1 before scaling, so out-of-range colours cannot wrap around in a byte: 0.5 gives
// 127.5, rounded to 128, and 1.7 gives 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f)); }

}  // namespace

TextureCache::TextureCache(Engine& engine, SDL_Renderer* renderer) : engine_(engine), renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
  for (auto& [key, c] : copies_) SDL_DestroyTexture(c.texture);
  for (auto& [name, p] : pictures_) {
    // Names that failed to load hold a copy of standIn_ with the same texture and pixels; these
    // are freed once, after the loop.
    if (p.texture == standIn_.texture) continue;
    SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
  }
  if (standIn_.texture) SDL_DestroyTexture(standIn_.texture);
  if (standIn_.pixels) SDL_FreeSurface(standIn_.pixels);
}

SDL_Texture* TextureCache::fitted(std::string_view name, const Picture& p, int w, int h) {
  // Widening to 64 bits before multiplying keeps a huge size from overflowing past the limit
  // check. A 4096 x 4096 copy is still kept, anything larger is not.
  if (!software_ || !p.pixels || (w == p.width && h == p.height) || w <= 0 || h <= 0 ||
      static_cast<int64_t>(w) * h > kMostCopyPixels)
    return p.texture;
  // An opaque picture is scaled straight onto the screen fast enough; a copy of it would be
  // copied with stores that bypass the cache, slower still for small pictures.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(p.texture, &mode);
  if (mode == SDL_BLENDMODE_NONE) return p.texture;
  key_.assign(name);
  key_ += '\t';
  key_ += std::to_string(w);
  key_ += 'x';
  key_ += std::to_string(h);
  if (auto it = copies_.find(key_); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // Scaled as the software renderer scales a picture it copies: nearest pixels, unblended.
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // From here on a failure falls back to the picture's own texture, so the caller draws the same
  // picture, only slower.
  if (!scaled) return p.texture;
  // Blending must be off for this blit: the alpha values have to be copied into the empty surface,
  // not mixed with it, or the copy's edges would differ from the picture's.
  SDL_SetSurfaceBlendMode(p.pixels, SDL_BLENDMODE_NONE);
  SDL_Texture* t = SDL_BlitScaled(p.pixels, nullptr, scaled, nullptr) == 0 ? SDL_CreateTextureFromSurface(renderer_, scaled) : nullptr;
  SDL_FreeSurface(scaled);
  if (!t) return p.texture;
  SDL_SetTextureBlendMode(t, mode);
  copies_.emplace(key_, Copy{t, frame_});
  return t;
}

SDL_Texture* TextureCache::tile(Color colour) {
  if (!software_) return nullptr;
  const Uint8 r = channel(colour.r), g = channel(colour.g), b = channel(colour.b);
  key_ = "\tfill ";
  // Alpha is left out, so all strengths of one colour share a tile: (1, 0.5, 0) becomes 255, 128,
  // 0 and the number 16744448. The "fill" after the leading tab keeps the key apart from a
  // picture's, where a size follows the tab.
  key_ += std::to_string((r << 16) | (g << 8) | b);
  if (auto it = copies_.find(key_); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // No alpha channel: the software renderer then blends it by the alpha mod alone, its
  // fastest blend.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTileSize, kTileSize, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  copies_.emplace(key_, Copy{t, frame_});
  return t;
}

void TextureCache::endFrame() {
  ++frame_;
  if (frame_ % kKeepFrames != 0) return;
  for (auto it = copies_.begin(); it != copies_.end();) {
    // Sweeps run every 120 frames, so a copy goes 121 to 240 frames after its last use. A texture
    // got from fitted() or tile() is therefore for the current frame, not for keeping.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

const TextureCache::Picture& TextureCache::get(std::string_view name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  std::string key(name);
  Picture p = load(key);
  // A failed load is stored under its name as well, which is what limits its log line to one. The
  // reference stays valid while the cache lives, since entries are not erased and map nodes do not
  // move.
  return pictures_.emplace(std::move(key), p).first->second;
}

TextureCache::Picture TextureCache::load(const std::string& name) {
  const auto file = engine_.resources().find(name, {".png"});
  if (!file && name == kMissingPicture) return standIn();
  if (!file) {
    engine_.log().warning("picture not found: " + name);
    return standIn();
  }
  // Pictures are PNG: asking for that format alone keeps the other loaders out of the page.
  // A file that is no PNG at all is told so here, before libpng would print its own line.
  SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
  SDL_Surface* raw = nullptr;
  if (rw && !IMG_isPNG(rw)) SDL_SetError("not a PNG picture");
  else if (rw) raw = IMG_LoadPNG_RW(rw);
  if (rw) SDL_RWclose(rw);
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!s) {
    engine_.log().warning("picture damaged: " + name + " (" + SDL_GetError() + ")");
    return standIn();
  }
  const bool isOpaque = opaque(s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Picture p{t, s->w, s->h, false, nullptr};
  if (t && software_) p.pixels = s;
  else SDL_FreeSurface(s);
  if (!t) {
    engine_.log().warning("picture cannot be drawn: " + name + " (" + SDL_GetError() + ")");
    return standIn();
  }
  SDL_SetTextureBlendMode(t, isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return p;
}

const TextureCache::Picture& TextureCache::standIn() {
  // Built on first need and then reused; if no texture could be made, the next call tries again.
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
    if (standIn_.texture && software_) standIn_.pixels = s;
    else SDL_FreeSurface(s);
  }
  standIn_.width = kSize;
  standIn_.height = kSize;
  standIn_.standIn = true;
  return standIn_;
}

}  // namespace eng
