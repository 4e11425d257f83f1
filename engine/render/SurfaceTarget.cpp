#include "engine/render/SurfaceTarget.h"

namespace eng {

std::unique_ptr<SurfaceTarget> SurfaceTarget::create(int width, int height) {
  // The software renderer's textures default to ARGB8888: the same format here keeps its
  // blits on the fast path.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width < 1 ? 1 : width, height < 1 ? 1 : height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SurfaceTarget>(new SurfaceTarget(s, r));
}

SurfaceTarget::~SurfaceTarget() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

// Flushes SDL's queued drawing into the surface.
void SurfaceTarget::present() { SDL_RenderPresent(renderer_); }

SDL_Surface* SurfaceTarget::readPixels() const {
  SDL_RenderFlush(renderer_);
  return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
}

}  // namespace eng
