#pragma once
// Where the renderer draws: a window on the display, or a picture in memory (headless).
#include <SDL.h>

namespace eng {

struct DisplaySettings;

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* renderer() const = 0;
  // Drawing area in pixels.
  virtual SDL_Point outputSize() const = 0;
  // Before each frame is drawn: makes what drawing needs, once; false if it cannot.
  virtual bool prepare() { return true; }
  // Shows what was drawn since the last call.
  virtual void present() = 0;
  // A copy of what is drawn now (the caller frees it); null on failure.
  virtual SDL_Surface* readPixels() const = 0;
  // A window's back buffer is undefined after present; a picture in memory keeps its frame.
  virtual bool keepsFrameAfterPresent() const = 0;
  virtual bool headless() const = 0;
  virtual void apply(const DisplaySettings& /*settings*/) {}
  virtual void toggleFullscreen() {}
  // Display refresh rate in hertz, 0 if unknown.
  virtual int refreshRate() const { return 0; }
  // Whether presenting waits for the display (asked for, and the driver can).
  virtual bool vsyncActive() const { return false; }
};

}  // namespace eng
