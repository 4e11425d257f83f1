#include "battle/KeyboardControls.h"

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace {

using Handler = void (ControlFlags::*)();

struct Mapping {
  eng::Button button;
  Handler down, up;
};

constexpr Mapping kMappings[] = {
    {eng::Button::Up, &ControlFlags::UpButtonDown, &ControlFlags::UpButtonUp},
    {eng::Button::Down, &ControlFlags::DownButtonDown, &ControlFlags::DownButtonUp},
    {eng::Button::Left, &ControlFlags::LeftButtonDown, &ControlFlags::LeftButtonUp},
    {eng::Button::Right, &ControlFlags::RightButtonDown, &ControlFlags::RightButtonUp},
    {eng::Button::Fire, &ControlFlags::ShootDown, &ControlFlags::ShootUp},
};

// A press and a release within one frame end as the button stands at the frame's end.
template <class Pressed, class Released, class Held>
void follow(ControlFlags& flags, const Pressed& pressed, const Released& released, const Held& held) {
  for (const Mapping& m : kMappings) {
    if (pressed(m.button)) (flags.*m.down)();
    if (released(m.button) && !held(m.button)) (flags.*m.up)();
  }
}

}  // namespace

void KeyboardControls::update() {
  GameControl* gc = GameControl::control;
  if (!gc) return;
  const eng::Input& in = engine().input();
  if (gc->playersInPlay() > 1) {
    // Each player's own seat: their part of the keyboard and their controller.
    for (int seat = 0; seat < gc->playersInPlay(); ++seat) {
      auto pressed = [&](eng::Button b) { return in.pressed(b, seat); };
      auto released = [&](eng::Button b) { return in.released(b, seat); };
      auto held = [&](eng::Button b) { return in.held(b, seat); };
      follow(gc->flags(seat + 1), pressed, released, held);
    }
  } else {
    // One player has every key and every controller.
    auto pressed = [&](eng::Button b) { return in.pressed(b); };
    auto released = [&](eng::Button b) { return in.released(b); };
    auto held = [&](eng::Button b) { return in.held(b); };
    follow(*gc, pressed, released, held);
  }
  const bool paused = engine().timeScale() == 0;
  // Escape is both pause and back: one press, one change.
  if (in.pressed(eng::Button::Pause)) {
    if (paused) resume();
    else pause();
  } else if (paused && in.pressed(eng::Button::Back)) {
    resume();
  } else if (in.focusLost() && !paused) {
    pause();
  }
}

void KeyboardControls::pause() {
  if (eng::ButtonWidget* b = pauseButton.get()) eng::invoke(b->onClick);
  else if (GameControl* gc = GameControl::control) gc->pauseGame();
}

void KeyboardControls::resume() {
  if (eng::ButtonWidget* b = resumeButton.get()) eng::invoke(b->onClick);
  else if (GameControl* gc = GameControl::control) gc->resumeGame();
}
