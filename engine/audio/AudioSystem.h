#pragma once
// Sound for the engine: clips by resource name (".wav"), each loaded once, played through
// the desktop's audio device or, headless, through a recorder that tests can read.
// A missing or damaged clip gives one log line naming it and plays silence.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/System.h"

namespace eng {

class Engine;

class AudioSystem : public System {
 public:
  // With headless false it opens the audio device through SDL_mixer, falling back to the
  // recorder (with one log line) when there is none.
  AudioSystem(Engine& engine, bool headless);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // While the engine's time is held (something covers the game) everything is silent.
  void frameBegin() override;

  // A voice playing the clip; 0 (silence) for a clip that cannot play, or while the
  // engine's time is held.
  uint32_t play(const std::string& clip, bool loop, float volume);
  void stop(uint32_t voice);
  // Silences every voice at once (a sound switch going off).
  void stopAll() { backend_->stopAll(); }
  bool isPlaying(uint32_t voice) const;
  void setVolume(uint32_t voice, float volume);

  const char* backendName() const { return backend_->name(); }
  // The clips started since the last call, in the order they started (for frame traces).
  std::vector<std::string> takeStarted();
  // The recorder, when sound is recorded rather than heard.
  RecordingAudio* recording() const { return recording_; }

 private:
  static constexpr size_t kKeepStarted = 256;
  int clip(const std::string& name);  // -1 when it cannot play

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  RecordingAudio* recording_ = nullptr;
  std::map<std::string, int, std::less<>> clips_;
  int nextClip_ = 0;
  std::vector<std::string> started_;
};

}  // namespace eng
