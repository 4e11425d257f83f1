/*
 * Turns SDL events into calls on the engine's Input, except that closing the window goes to the
 * engine and full screen to the renderer. frameBegin() drains the SDL queue into handle(), which
 * sorts events by type. Keys and pointers are passed on straight away, pointers after scaling to
 * the renderer's output pixels. Controller buttons, sticks and removals first change the state
 * kept in pads_, and applyControllers() then works out the buttons of every seat from it, so
 * several controllers can share a seat.
 */
#include "engine/input/WindowInput.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

constexpr size_t idx(Button b) { return static_cast<size_t>(b); }

}  // namespace

WindowInput::WindowInput(Engine& engine) : engine_(engine) {
  // SDL counts subsystem starts, so the flag records whether the destructor owes a matching quit.
  // After a failure handle() still serves keys, mouse and touch.
  controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersReady_) engine_.log().warning(std::string("no game controllers: ") + SDL_GetError());
}

WindowInput::~WindowInput() {
  // Controllers are closed while their subsystem is still up. A pad made by a bare button or axis
  // event has no controller to close.
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowInput::frameBegin() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

Vec2 WindowInput::touchToPixels(float x, float y) const {
  // SDL gives finger positions as fractions of the window, so they are multiplied by the output
  // size: 0.5, 0.5 on the fallback size becomes 960, 540.
  SDL_Point size{1920, 1080};
  if (const auto* r = engine_.system<Renderer>()) size = r->outputSize();
  return {x * static_cast<float>(size.x), y * static_cast<float>(size.y)};
}

Vec2 WindowInput::mouseToPixels(uint32_t windowId, int x, int y) const {
  // A window drawn at the device's pixel ratio (a page on a dense screen) reports the mouse in
  // its own, larger units.
  Vec2 p{static_cast<float>(x), static_cast<float>(y)};
  int w = 0, h = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
  SDL_Point size{0, 0};
  if (const auto* r = engine_.system<Renderer>()) size = r->outputSize();
  // An unknown window or a missing renderer leaves a size at zero; the position then stays
  // unscaled and nothing is divided by zero. With a window 800 wide and an output 1600 wide, x =
  // 100 becomes 200.
  if (w > 0 && h > 0 && size.x > 0 && size.y > 0) {
    p.x *= static_cast<float>(size.x) / static_cast<float>(w);
    p.y *= static_cast<float>(size.y) / static_cast<float>(h);
  }
  return p;
}

void WindowInput::handle(const SDL_Event& e) {
  Input& in = engine_.input();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      engine_.quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      in.loseFocus();
      break;
    case SDL_WINDOWEVENT:
      // A minimised window is as good as a lost focus: the game pauses. (A page sends a lost
      // focus itself when its tab is hidden.)
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        in.loseFocus();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats of a held key are dropped, so Input gets a single press and holding F11 does not
      // keep toggling full screen.
      if (e.key.repeat) break;
      const SDL_Keycode key = e.key.keysym.sym;
      const bool fullscreenKey = key == SDLK_F11 || ((key == SDLK_RETURN) && (e.key.keysym.mod & KMOD_ALT));
      if (fullscreenKey) {
        if (e.type == SDL_KEYDOWN)
          if (auto* r = engine_.system<Renderer>()) r->toggleFullscreen();
        break;
      }
      in.keyEvent(SDL_GetKeyName(key), e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches come as finger events of their own; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 p = mouseToPixels(e.button.windowID, e.button.x, e.button.y);
      // The mouse has the fixed pointer id -1; touches carry SDL's finger id.
      in.pointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, -1, p.x, p.y});
      break;
    }
    case SDL_MOUSEMOTION: {
      // Motion counts only while the left button is held, so a hovering mouse sends no moves.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      const Vec2 p = mouseToPixels(e.motion.windowID, e.motion.x, e.motion.y);
      in.pointer({PointerEvent::Phase::Move, -1, p.x, p.y});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 p = touchToPixels(e.tfinger.x, e.tfinger.y);
      const auto phase = e.type == SDL_FINGERDOWN   ? PointerEvent::Phase::Down
                         : e.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                  : PointerEvent::Phase::Move;
      in.pointer({phase, static_cast<int64_t>(e.tfinger.fingerId), p.x, p.y});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here "which" is a device index, while the other controller events carry an instance id.
      // controllerAdded() converts it, because pads_ is keyed by instance id.
      controllerAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllerRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controllerButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      controllerAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

void WindowInput::controllerAdded(int deviceIndex) {
  if (!controllersReady_) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    engine_.log().warning(std::string("game controller not opened: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads_.count(id)) {  // SDL reports controllers present at start-up once more
    SDL_GameControllerClose(c);
    return;
  }
  pad(id).controller = c;
  engine_.log().info(std::string("game controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
}

void WindowInput::controllerRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  // With the pad gone from the map, this releases whatever it still held down.
  applyControllers();
}

void WindowInput::controllerButton(SDL_JoystickID id, Uint8 button, bool down) {
  Pad& pad = this->pad(id);  // also a controller that SDL never announced (tests)
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.buttons[idx(Button::Up)] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.buttons[idx(Button::Down)] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.buttons[idx(Button::Left)] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.buttons[idx(Button::Right)] = down; break;
    case SDL_CONTROLLER_BUTTON_A:  // fires in battle, confirms in menus
      pad.buttons[idx(Button::Fire)] = down;
      pad.buttons[idx(Button::Confirm)] = down;
      break;
    case SDL_CONTROLLER_BUTTON_B: pad.buttons[idx(Button::Back)] = down; break;
    case SDL_CONTROLLER_BUTTON_START: pad.buttons[idx(Button::Pause)] = down; break;
    default: return;
  }
  applyControllers();
}

void WindowInput::controllerAxis(SDL_JoystickID id, Uint8 axis, Sint16 value) {
  Pad& pad = this->pad(id);
  // The lowest value, -32768, lands just below -1. 16384 comes out just over 0.5 and counts as a
  // direction, 16383 falls just short.
  const float v = static_cast<float>(value) / 32767.0f;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = v;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = v;
  else return;
  applyControllers();
}

WindowInput::Pad& WindowInput::pad(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it != pads_.end()) return it->second;
  std::array<bool, kSeats> taken{};
  for (const auto& [other, p] : pads_) taken[static_cast<size_t>(p.seat)] = true;
  // The seat starts at 0 and the loop below counts down, so the last write wins and leaves the
  // lowest free seat: with seats 0 and 2 taken, seat 1 is chosen.
  Pad fresh;
  // Beyond the seats, a controller joins the first player's.
  for (int s = kSeats - 1; s >= 0; --s)
    if (!taken[static_cast<size_t>(s)]) fresh.seat = s;
  return pads_.emplace(id, fresh).first->second;
}

void WindowInput::applyControllers() {
  using Held = std::array<bool, static_cast<size_t>(Button::Count)>;
  // Starts with everything released and merges with "or", so a button stays down while any pad in
  // the seat holds it, by d-pad or stick, and comes up once none does.
  std::array<Held, kSeats> seats{};
  for (const auto& [id, pad] : pads_) {
    Held& held = seats[static_cast<size_t>(pad.seat)];
    for (size_t i = 0; i < held.size(); ++i) held[i] = held[i] || pad.buttons[i];
    held[idx(Button::Left)] = held[idx(Button::Left)] || pad.stickX <= -kStickThreshold;
    held[idx(Button::Right)] = held[idx(Button::Right)] || pad.stickX >= kStickThreshold;
    held[idx(Button::Up)] = held[idx(Button::Up)] || pad.stickY <= -kStickThreshold;
    held[idx(Button::Down)] = held[idx(Button::Down)] || pad.stickY >= kStickThreshold;
  }
  Input& in = engine_.input();
  // Released buttons and empty seats are sent too; otherwise a button held by a removed controller
  // would stay down.
  for (int s = 0; s < kSeats; ++s)
    for (size_t i = 0; i < seats[static_cast<size_t>(s)].size(); ++i)
      in.setButton(static_cast<Button>(i), seats[static_cast<size_t>(s)][i], InputSource::Controller, s);
}

}  // namespace eng
