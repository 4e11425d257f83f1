#pragma once
// The desktop audio back end on SDL2_mixer: each voice plays on a mixer channel.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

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
  bool isPlaying(uint32_t voice) const override;
  void setVolume(uint32_t voice, float volume) override;

 private:
  MixerAudio() = default;
  int channelOf(uint32_t voice) const;  // -1 once another voice took its channel

  std::vector<Mix_Chunk*> chunks_;  // by clip
  std::vector<uint32_t> owner_;     // by channel: the voice last started there
  std::unordered_map<uint32_t, int> channels_;
  uint32_t next_ = 1;
};

}  // namespace eng
