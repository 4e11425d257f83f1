/*
 * Ties one voice at most to a scene object: voice_ holds its id, or 0 for none, and calls do
 * nothing when there is no audio system.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

AudioSystem* SoundSource::audio() const { return engine().system<AudioSystem>(); }

void SoundSource::play() {
  const Object& o = object();
  AudioSystem* a = audio();
  if (!a || o.removing() || !o.activeInHierarchy()) return;
  // The old voice goes first; once voice_ is overwritten nothing here could stop it.
  a->stop(voice_);
  voice_ = a->play(clip, loop, volume);
}

void SoundSource::onDisable() {
  // Let go of the voice: nothing of this source reaches it again.
  if (outlivesObject && !loop && object().removing()) voice_ = 0;
  else stop();
}

void SoundSource::stop() {
  if (!voice_) return;
  if (AudioSystem* a = audio()) a->stop(voice_);
  voice_ = 0;
}

bool SoundSource::isPlaying() const {
  AudioSystem* a = voice_ ? audio() : nullptr;
  return a && a->isPlaying(voice_);
}

void SoundSource::setVolume(float v) {
  // Kept even while silent, for the next play.
  volume = v;
  if (AudioSystem* a = voice_ ? audio() : nullptr) a->setVolume(voice_, v);
}

}  // namespace eng
