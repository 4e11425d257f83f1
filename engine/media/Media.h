#pragma once
// Installs the engine's media systems into an engine. The runner and the tests use the same
// calls, so the same game runs in a window or headless.
#include <string>

namespace eng {

class Engine;

struct MediaOptions {
  bool headless = true;      // no window and no audio device: a software renderer into memory
  int windowWidth = 1280;    // window, or headless frame size, in pixels
  int windowHeight = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Off: frames are drawn only when a screenshot asks for one (headless runs, where nobody
  // looks); the screenshot is the frame as it would have been drawn.
  bool drawEveryFrame = true;
  std::string title = "game";  // the window's title
};

// Physics, sprite animation and sound.
void installSimulation(Engine& engine, const MediaOptions& options);
// Drawing, window input and widgets. False, with a one-line reason, when there is no display.
bool installDisplay(Engine& engine, const MediaOptions& options, std::string* error);

// Everything, headless: what tests use.
inline void installHeadlessMedia(Engine& engine) {
  installSimulation(engine, MediaOptions{});
  installDisplay(engine, MediaOptions{}, nullptr);
}

}  // namespace eng
