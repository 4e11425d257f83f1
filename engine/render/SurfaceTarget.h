#pragma once
// Headless drawing: SDL's software renderer into a picture in memory. The picture is made at
// the first frame drawn: a headless run that never draws never holds one.
#include <memory>

#include "engine/render/RenderTarget.h"

namespace eng {

class SurfaceTarget : public RenderTarget {
 public:
  // Null if SDL cannot make the renderer.
  static std::unique_ptr<SurfaceTarget> create(int width, int height);
  ~SurfaceTarget() override;

  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Point outputSize() const override { return {width_, height_}; }
  bool prepare() override;
  void present() override;
  SDL_Surface* readPixels() const override;
  bool keepsFrameAfterPresent() const override { return true; }
  bool headless() const override { return true; }

 private:
  SurfaceTarget(SDL_Surface* stub, SDL_Renderer* renderer, int width, int height)
      : stub_(stub), renderer_(renderer), width_(width), height_(height) {}
  SDL_Surface* stub_;              // what the renderer is made on, a pixel in size
  SDL_Renderer* renderer_;
  SDL_Texture* picture_ = nullptr;  // the frame, drawn into as the renderer's target
  int width_, height_;
};

}  // namespace eng
