#pragma once
// The battle scene's pause screen (assets/scenes/PauseScreen.json): over everything else of
// the battle (the tally and the game-over screen too), an opaque screen with its heading, the
// restart, resume and menu buttons, and the options: the control type and the controls' size.
#include "engine/core/Engine.h"
#include "engine/ui/ButtonWidget.h"

class GameControl;

struct PauseScreen {
  eng::Object& screen;         // hidden until paused; "SetActive" shows and hides it
  eng::ButtonWidget& resume;  // resumes and hides the screen
};

// The file's buttons reach the battle controller and the scene's Sound by their paths,
// "GameControl" and "Sound"; gc gets its handles to the control choice.
PauseScreen addPauseScreen(eng::Engine& e, eng::Object& canvas, GameControl& gc);
