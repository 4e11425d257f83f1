#pragma once
// The menus' button sounds: a click for each button, a jingle for the pause and a buzz for a
// button that will not go (a locked stage), heard only while the sound is on. One per scene;
// the first of a scene is the live one.
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Sound : public eng::Behaviour<Sound> {
 public:
  // The live instance; null when there is none, or once its object is gone.
  static Sound* control;

  eng::ComponentRef<eng::SoundSource> click;
  eng::ComponentRef<eng::SoundSource> pauseSound;
  eng::ComponentRef<eng::SoundSource> denySound;

  static void declareMessages(eng::Messages<Sound>& m);

  void awake() override;
  void onDestroy() override;
  ~Sound() override;

  void playSound();
  void pause();
  void deny();

 private:
  void letGo();
};
