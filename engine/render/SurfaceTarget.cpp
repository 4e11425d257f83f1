/*
 * Renders frames without a window. create makes a software renderer on a tiny surface, prepare
 * points it at a full-size texture before drawing, and readPixels copies out what that texture
 * holds.
 */
#include "engine/render/SurfaceTarget.h"

namespace eng {

std::unique_ptr<SurfaceTarget> SurfaceTarget::create(int width, int height) {
  // The software renderer's textures default to ARGB8888: the same format here keeps its
  // blits on the fast path.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  // Sizes below 1 are raised: 0 by 600 gives a 1 by 600 picture.
  return std::unique_ptr<SurfaceTarget>(new SurfaceTarget(s, r, width < 1 ? 1 : width, height < 1 ? 1 : height));
}

SurfaceTarget::~SurfaceTarget() {
  // The texture belongs to the renderer and the renderer draws on the stub, so each goes before
  // what it depends on.
  if (picture_) SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(stub_);
}

bool SurfaceTarget::prepare() {
  if (picture_) return true;
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!picture_) return false;
  // If this fails the picture is dropped, so the next prepare starts afresh and readPixels returns
  // null.
  if (SDL_SetRenderTarget(renderer_, picture_) != 0) {
    SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    return false;
  }
  return true;
}

// Flushes SDL's queued drawing into the picture.
void SurfaceTarget::present() { SDL_RenderFlush(renderer_); }

SDL_Surface* SurfaceTarget::readPixels() const {
  if (!picture_) return nullptr;
  SDL_RenderFlush(renderer_);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

}  // namespace eng
