#pragma once
// Feeds the engine's input from SDL's events at the start of each frame: keys by SDL's key
// names, game controllers as the game's buttons (each in a seat of its own: the first one
// plugged in holds seat 0, the next seat 1, and a seat given up goes to the next one to come), mouse and touch as widget pointers, focus
// loss and the trip to the background, and the window's close button.
// F11 and Alt+Enter switch full screen and reach the game as nothing.
#include <SDL.h>

#include <array>
#include <map>

#include "engine/core/Input.h"
#include "engine/core/System.h"

namespace eng {

class Engine;

class WindowInput : public System {
 public:
  explicit WindowInput(Engine& engine);
  ~WindowInput() override;
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  void frameBegin() override;
  // One event, as frameBegin hands it on (tests give their own).
  void handle(const SDL_Event& e);

  // A stick pushed past this fraction of its travel counts as a direction.
  static constexpr float kStickThreshold = 0.5f;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int seat = 0;
    std::array<bool, static_cast<size_t>(Button::Count)> buttons{};  // d-pad, south, east, start
    float stickX = 0, stickY = 0;  // -1 to 1, y down as SDL reports it
  };
  void controllerButton(SDL_JoystickID id, Uint8 button, bool down);
  void controllerAxis(SDL_JoystickID id, Uint8 axis, Sint16 value);
  void controllerAdded(int deviceIndex);
  void controllerRemoved(SDL_JoystickID id);
  // The pad of this id, seated on the lowest free seat when it is new.
  Pad& pad(SDL_JoystickID id);
  // Sets every game button from all controllers together.
  void applyControllers();
  Vec2 touchToPixels(float x, float y) const;
  Vec2 mouseToPixels(uint32_t windowId, int x, int y) const;

  Engine& engine_;
  bool controllersReady_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace eng
