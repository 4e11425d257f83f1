/*
 * Plays the menu sounds by message name, each through one gate that reads the live Settings'
 * switch at the moment of the call, so switching sound off needs no call here.
 */
#include "foundations/Sound.h"

#include "engine/core/Engine.h"
#include "foundations/Settings.h"

Sound* Sound::control = nullptr;

namespace {

bool soundOn() { return Settings::control && Settings::control->IsSoundOn; }

void playIfOn(const eng::ComponentRef<eng::SoundSource>& source) {
  if (!soundOn()) return;
  if (eng::SoundSource* s = source.get()) s->play();
}

}  // namespace

void Sound::declareMessages(eng::Messages<Sound>& m) {
  m.on("playSound", &Sound::playSound).on("pause", &Sound::pause).on("deny", &Sound::deny);
}

void Sound::awake() {
  // One whose object is on its way out (the last scene's) no longer counts.
  if (!control || control->object().removing()) control = this;
  else if (control != this) engine().remove(object());
}

void Sound::onDestroy() { letGo(); }
Sound::~Sound() { letGo(); }
// Runs from both onDestroy and the destructor; the comparison keeps a removed duplicate from
// clearing the live instance's pointer.
void Sound::letGo() {
  if (control == this) control = nullptr;
}

void Sound::playSound() { playIfOn(click); }
void Sound::pause() { playIfOn(pauseSound); }
void Sound::deny() { playIfOn(denySound); }
