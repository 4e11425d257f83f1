#pragma once
// The keyboard, game controllers and input scripts as the on-screen controls: each of the
// game's buttons going down or up calls the battle controller's handler for it (in a
// two-player battle each player's seat sets that player's flags), and the
// pause button, or the window losing focus, pauses the battle; the back button resumes it.
#include "engine/core/Component.h"
#include "engine/ui/ButtonWidget.h"

class KeyboardControls : public eng::Behaviour<KeyboardControls> {
 public:
  // The battle screen's pause and resume buttons: the pause key clicks them, so it does all
  // they do (showing and hiding the resume button with it). Without them the key calls the
  // controller itself.
  eng::ComponentRef<eng::ButtonWidget> pauseButton;
  eng::ComponentRef<eng::ButtonWidget> resumeButton;

  void update() override;

 private:
  void pause();
  void resume();
};
