/*
 * Resolves clip names to numbers and passes playback to a backend. The constructor settles on a
 * device or the recorder, so the other methods use backend_ without a null check. Voice 0 means
 * silence and is stopped here rather than passed on.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudio.h"
#include "engine/core/Engine.h"

namespace eng {

AudioSystem::AudioSystem(Engine& engine, bool headless) : engine_(engine) {
  if (!headless) {
    std::string why;
    backend_ = MixerAudio::open(&why);
    if (!backend_) engine_.log().warning("no audio device (" + why + "): sound is recorded, not played");
  }
  if (!backend_) {
    auto recorder = std::make_unique<RecordingAudio>(engine_.time());
    // Taken before ownership moves to backend_, which keeps the recorder alive; with a real device
    // it stays null.
    recording_ = recorder.get();
    backend_ = std::move(recorder);
  }
}

AudioSystem::~AudioSystem() = default;

int AudioSystem::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  int id = -1;
  const auto file = engine_.resources().find(name, {".wav"});
  std::string why;
  if (!file) {
    engine_.log().warning("sound not found: " + name);
  } else if (auto wave = WaveFile::read(*file, &why); !wave || !backend_->load(nextClip_, name, *file, *wave, &why)) {
    engine_.log().warning("sound damaged: " + name + " (" + why + ")");
  } else {
    // The number advances only after a successful load, so a failed clip uses none up.
    id = nextClip_++;
  }
  // Failures are kept too, as -1, so a bad name is looked up and logged once.
  clips_.emplace(name, id);
  return id;
}

void AudioSystem::frameBegin() {
  if (engine_.timeHeld()) backend_->stopAll();
}

uint32_t AudioSystem::play(const std::string& clipName, bool loop, float volume) {
  if (engine_.timeHeld()) return 0;
  const int c = clip(clipName);
  if (c < 0) return 0;
  // Kept short when nobody takes them: a trace takes them every frame.
  if (started_.size() >= kKeepStarted) started_.erase(started_.begin(), started_.begin() + kKeepStarted / 2);
  // At 256 names the oldest 128 were just dropped, so the list never exceeds 256. The name is
  // noted before the backend answers, even if that returns 0.
  started_.push_back(clipName);
  return backend_->play(c, loop, volume);
}

std::vector<std::string> AudioSystem::takeStarted() {
  std::vector<std::string> out;
  out.swap(started_);
  return out;
}

void AudioSystem::stop(uint32_t voice) {
  if (voice) backend_->stop(voice);
}

bool AudioSystem::isPlaying(uint32_t voice) const { return voice && backend_->isPlaying(voice); }

void AudioSystem::setVolume(uint32_t voice, float volume) {
  if (voice) backend_->setVolume(voice, volume);
}

}  // namespace eng
