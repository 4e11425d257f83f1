/*
 * Turns float rectangles, colours and names into SDL calls on one renderer, taking pictures and
 * rendered texts from two caches it refers to but does not own. Drawing takes effect in call
 * order, so a later call covers an earlier one. Rectangles are brought to whole pixels before they
 * reach SDL, and a fully transparent colour ends a call before any cache is asked. Picture
 * textures are shared through the cache, so their tint is put back to white after use.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Clamped before the cast, because a Uint8 would wrap: 1.2 * 255 = 306 would come out as 50.
// Rounded, so 0.5 gives 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f)); }

// Code points in a UTF-8 text (for the stand-in of a missing font).
int codePoints(std::string_view s) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

SDL_Point Painter::outputSize() const {
  SDL_Point p{0, 0};
  SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
  return p;
}

// The size is the difference of the rounded edges, not a rounded width. Two neighbours 10.4 wide,
// starting at 0, cover 0 to 10 and 10 to 21: one is 10 pixels wide, the other 11, and they share
// the edge at 10. Rounding the widths alone would leave a gap.
SDL_Rect Painter::pixels(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

void Painter::fill(const Rect& r, Color colour) {
  if (colour.a <= 0) return;
  const SDL_Rect px = pixels(r);
  // Without a tile the code falls through to SDL's own blending below.
  if (colour.a < 1) {
    if (SDL_Texture* tile = textures_.tile(colour)) {
      // In software: a translucent colour blended from tiles, copied as they are.
      SDL_SetTextureAlphaMod(tile, channel(colour.a));
      constexpr int n = TextureCache::kTileSize;
      for (int y = px.y; y < px.y + px.h; y += n)
        for (int x = px.x; x < px.x + px.w; x += n) {
          // The last column and row are cut to what is left: a rectangle two and a half tiles wide
          // gets two whole pieces and a half one, and nothing spills past its edge.
          const SDL_Rect piece{x, y, std::min(n, px.x + px.w - x), std::min(n, px.y + px.h - y)};
          const SDL_Rect from{0, 0, piece.w, piece.h};
          SDL_RenderCopy(renderer_, tile, &from, &piece);
        }
      return;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, colour.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
  SDL_RenderFillRect(renderer_, &px);
}

void Painter::picture(std::string_view name, const Rect& r, Color tint, bool keepAspect) {
  if (tint.a <= 0) return;
  const TextureCache::Picture& p = textures_.get(name);
  if (!p.texture) return;
  Rect dest = r;
  if (keepAspect && p.width > 0 && p.height > 0) {
    // The smaller ratio wins so that both sides fit: a 100x50 picture in a 200x200 box gets min(2,
    // 4) = 2, becomes 200x100 and is centred 50 pixels down.
    const float s = std::min(r.w / static_cast<float>(p.width), r.h / static_cast<float>(p.height));
    dest.w = static_cast<float>(p.width) * s;
    dest.h = static_cast<float>(p.height) * s;
    dest.x = r.x + (r.w - dest.w) * 0.5f;
    dest.y = r.y + (r.h - dest.h) * 0.5f;
  }
  const SDL_Rect px = pixels(dest);
  SDL_Texture* t = textures_.fitted(name, p, px.w, px.h);
  SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(t, channel(tint.a));
  SDL_RenderCopy(renderer_, t, nullptr, &px);
  // SDL keeps these values on the texture. Renderer::drawSprite draws from the same cache without
  // setting them, so a tint left here could colour a sprite.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

void Painter::slicedPicture(std::string_view name, const Rect& r, int border, float borderPixels, Color tint) {
  if (tint.a <= 0) return;
  const TextureCache::Picture& p = textures_.get(name);
  if (!p.texture) return;
  // At most half the shorter side, or opposite corners would overlap in the source: a 16x10
  // picture allows 5.
  border = std::clamp(border, 0, std::min(p.width, p.height) / 2);
  if (border == 0 || p.standIn) {
    picture(name, r, tint);
    return;
  }
  // Corners shrink together when the rectangle is smaller than two of them.
  const float b = std::min({borderPixels, r.w * 0.5f, r.h * 0.5f});
  // Four cut positions on each axis bound three bands. A 24-pixel picture with border 8 is cut at
  // 0, 8, 16, 24; drawn 100 wide from x = 0 with b = 16, the cuts land at 0, 16, 84, 100.
  const int srcX[4] = {0, border, p.width - border, p.width};
  const int srcY[4] = {0, border, p.height - border, p.height};
  const float dstX[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
  const float dstY[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h};
  SDL_SetTextureColorMod(p.texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(p.texture, channel(tint.a));
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect src{srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]};
      const SDL_Rect dst = pixels(Rect{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]});
      // Bands can be empty, for example the middle one when the corners take up the whole
      // rectangle.
      if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, p.texture, &src, &dst);
    }
  SDL_SetTextureColorMod(p.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(p.texture, 255);
}

SDL_Point Painter::pictureSize(std::string_view name) {
  const TextureCache::Picture& p = textures_.get(name);
  return {p.width, p.height};
}

SDL_Point Painter::textSize(std::string_view text, int pixelSize) {
  if (text.empty() || pixelSize <= 0) return {0, 0};
  if (const TextCache::Rendered* t = texts_.hasFont() ? texts_.get(text, pixelSize) : nullptr) return {t->width, t->height};
  // The same estimate as the bar in text(), so a layout made without a font matches what is drawn:
  // five code points at size 20 measure 50x20.
  return {codePoints(text) * pixelSize / 2, pixelSize};
}

void Painter::text(std::string_view text, int pixelSize, Color colour, const Rect& box, HAlign h, VAlign v) {
  if (text.empty() || pixelSize <= 0 || colour.a <= 0) return;
  float w = 0, hgt = 0;
  const int lines = h == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                    : h == HAlign::Right  ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_LEFT;
  // The alignment given here places lines within the text block; the block itself is placed in the
  // box below. The colour is not part of the request and is applied when drawing.
  const TextCache::Rendered* t = texts_.hasFont() ? texts_.get(text, pixelSize, lines) : nullptr;
  if (t) {
    w = static_cast<float>(t->width);
    hgt = static_cast<float>(t->height);
  } else {
    // No font: a magenta bar where the text would be.
    w = static_cast<float>(codePoints(text) * pixelSize / 2);
    hgt = static_cast<float>(pixelSize);
  }
  // A text larger than its box is not clipped or shrunk here: the offset turns negative, so a
  // centred one sticks out on both sides and a right-aligned one on the left.
  float x = box.x, y = box.y;
  if (h == HAlign::Center) x += (box.w - w) * 0.5f;
  if (h == HAlign::Right) x += box.w - w;
  if (v == VAlign::Middle) y += (box.h - hgt) * 0.5f;
  if (v == VAlign::Bottom) y += box.h - hgt;
  // Whole pixels: a pixel font must not fall between them.
  const SDL_Rect px{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)),
                    static_cast<int>(w), static_cast<int>(hgt)};
  if (!t) {
    fill(Rect{static_cast<float>(px.x), static_cast<float>(px.y), w, hgt}, Color{1, 0, 1, 1});
    return;
  }
  // Set before each copy, so unlike a picture's tint it need not be put back.
  SDL_SetTextureColorMod(t->texture, channel(colour.r), channel(colour.g), channel(colour.b));
  SDL_SetTextureAlphaMod(t->texture, channel(colour.a));
  SDL_RenderCopy(renderer_, t->texture, nullptr, &px);
}

}  // namespace eng
