#include "engine/render/WindowTarget.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/media/Media.h"
#include "engine/render/DisplaySettings.h"

namespace eng {

std::unique_ptr<WindowTarget> WindowTarget::open(const MediaOptions& options, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  };
  // With no Wayland compositor announced, skip SDL's Wayland probe: it prints its own
  // complaint when the session has no runtime folder, before the one line we give.
#ifndef __EMSCRIPTEN__  // a page always has its canvas
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") && SDL_getenv("DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("DISPLAY")) {
    if (error) *error = "no display: no window system reachable (DISPLAY and WAYLAND_DISPLAY unset)";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a window system SDL falls back to drivers that show nothing; only someone who
  // asks for them by name (tests, SDL_VIDEODRIVER=dummy) gets them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "no display: no window system reachable (DISPLAY and WAYLAND_DISPLAY unset or refused)";
    return nullptr;
  }
  // Pixel art: never smooth when scaling.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = options.windowWidth, height = options.windowHeight;
#ifdef __EMSCRIPTEN__
  // A page sizes its canvas in CSS pixels and draws it in the device's: the game is laid out for
  // the device's pixels, which SDL keeps only when it may scale by the device's ratio.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  const double ratio = emscripten_get_device_pixel_ratio();
  if (ratio > 0) {
    width = static_cast<int>(width / ratio + 0.5);
    height = static_cast<int>(height / ratio + 0.5);
  }
#endif
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
  if (!w) return fail("no display: cannot open a window");
  Uint32 rflags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, rflags);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);  // no GPU driver: still playable
  if (!r) {
    SDL_DestroyWindow(w);
    return fail("no display: cannot draw into the window");
  }
  return std::unique_ptr<WindowTarget>(new WindowTarget(w, r));
}

WindowTarget::~WindowTarget() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Point WindowTarget::outputSize() const {
  SDL_Point p{0, 0};
  SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
  return p;
}

SDL_Surface* WindowTarget::readPixels() const {
  const SDL_Point size = outputSize();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void WindowTarget::apply(const DisplaySettings& settings) {
  SDL_RenderSetVSync(renderer_, settings.vSyncCount > 0 ? 1 : 0);
}

void WindowTarget::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int WindowTarget::refreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool WindowTarget::vsyncActive() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace eng
