#pragma once
// Headless drawing: SDL's software renderer into a picture in memory.
#include <memory>

#include "engine/render/RenderTarget.h"

namespace eng {

class SurfaceTarget : public RenderTarget {
 public:
  // Null if SDL cannot make the surface or the renderer (out of memory).
  static std::unique_ptr<SurfaceTarget> create(int width, int height);
  ~SurfaceTarget() override;

  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Point outputSize() const override { return {surface_->w, surface_->h}; }
  void present() override;
  SDL_Surface* readPixels() const override;
  bool keepsFrameAfterPresent() const override { return true; }
  bool headless() const override { return true; }

  SDL_Surface* surface() const { return surface_; }

 private:
  SurfaceTarget(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace eng
