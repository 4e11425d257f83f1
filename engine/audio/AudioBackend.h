#pragma once
// Where sound goes: the desktop's audio device, or a recorder for headless runs and tests.
// Clips are numbered by the audio system; a voice is one playing of a clip (0: none).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/audio/WaveFile.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Readies a clip checked to be a playable WAV; false, with a reason, when it cannot play.
  virtual bool load(int clip, const std::string& clipName, const std::filesystem::path& file, const WaveFile& wave,
                    std::string* error) = 0;
  virtual uint32_t play(int clip, bool loop, float volume) = 0;
  virtual void stop(uint32_t voice) = 0;
  virtual void stopAll() = 0;
  virtual bool isPlaying(uint32_t voice) const = 0;
  virtual void setVolume(uint32_t voice, float volume) = 0;
};

}  // namespace eng
