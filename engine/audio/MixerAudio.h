#pragma once
// The desktop audio back end: SDL2_mixer opens the device and reads the WAV files (converted
// to the device's format); the voices are mixed here, through the limiter of Mixer, and fed
// to the device from its callback.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace eng {

class MixerAudio : public AudioBackend {
 public:
  // Opens the audio device; null, with a reason, when there is none.
  static std::unique_ptr<MixerAudio> open(std::string* error);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  const char* name() const override { return "SDL_mixer"; }
  bool load(int clip, const std::string& clipName, const std::filesystem::path& file, const WaveFile& wave,
            std::string* error) override;
  uint32_t play(int clip, bool loop, float volume) override;
  void stop(uint32_t voice) override;
  void stopAll() override;
  bool isPlaying(uint32_t voice) const override;
  void setVolume(uint32_t voice, float volume) override;

 private:
  MixerAudio(int channels, int rate) : mixer_(channels, rate) {}
  // The device's callback, on its own thread.
  static void fill(void* self, unsigned char* stream, int bytes);

  mutable std::mutex lock_;  // between the game's calls and the device's callback
  Mixer mixer_;
  std::vector<float> scratch_;
};

}  // namespace eng
