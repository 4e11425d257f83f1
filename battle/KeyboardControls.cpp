#include "battle/KeyboardControls.h"

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace {

using Handler = void (GameControl::*)();

struct Mapping {
  eng::Button button;
  Handler down, up;
};

constexpr Mapping kMappings[] = {
    {eng::Button::Up, &GameControl::UpButtonDown, &GameControl::UpButtonUp},
    {eng::Button::Down, &GameControl::DownButtonDown, &GameControl::DownButtonUp},
    {eng::Button::Left, &GameControl::LeftButtonDown, &GameControl::LeftButtonUp},
    {eng::Button::Right, &GameControl::RightButtonDown, &GameControl::RightButtonUp},
    {eng::Button::Fire, &GameControl::ShootDown, &GameControl::ShootUp},
};

}  // namespace

void KeyboardControls::update() {
  GameControl* gc = GameControl::control;
  if (!gc) return;
  const eng::Input& in = engine().input();
  for (const Mapping& m : kMappings) {
    // A press and a release within one frame end as the button stands at the frame's end.
    if (in.pressed(m.button)) (gc->*m.down)();
    if (in.released(m.button) && !in.held(m.button)) (gc->*m.up)();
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
