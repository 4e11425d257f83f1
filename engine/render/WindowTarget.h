#pragma once
// Drawing into a resizable window on the display, with vertical sync and full screen.
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

namespace eng {

struct MediaOptions;

class WindowTarget : public RenderTarget {
 public:
  // Opens the window; null with a one-line reason when there is no display.
  static std::unique_ptr<WindowTarget> open(const MediaOptions& options, std::string* error);
  ~WindowTarget() override;

  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Point outputSize() const override;
  void present() override { SDL_RenderPresent(renderer_); }
  SDL_Surface* readPixels() const override;
  bool keepsFrameAfterPresent() const override { return false; }
  bool headless() const override { return false; }
  void apply(const DisplaySettings& settings) override;
  void toggleFullscreen() override;
  int refreshRate() const override;
  bool vsyncActive() const override;

  SDL_Window* window() const { return window_; }

 private:
  WindowTarget(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

}  // namespace eng
