#pragma once
// The battle scene's pause screen: over everything else of the battle (the tally and the
// game-over screen too), a dimmed screen with its heading, the restart, resume and menu
// buttons, and the options: the control type and the controls' size.
#include "engine/core/Engine.h"
#include "engine/ui/ButtonWidget.h"

class GameControl;

struct PauseScreen {
  eng::Object& screen;         // hidden until paused; "SetActive" shows and hides it
  eng::ButtonWidget& resume;  // resumes and hides the screen
};

// controller carries gc; clicks is the scene's Sound.
PauseScreen addPauseScreen(eng::Engine& e, eng::Object& canvas, eng::Object& controller, eng::Object& clicks,
                           GameControl& gc);
