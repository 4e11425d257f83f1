#pragma once
// The mix of every sound playing at once: each voice is one playing of a clip, at its volume,
// and their sum goes through a limiter, so that however many sound together the output never
// goes past full scale. Quiet moments pass unchanged; when the sum would go over, the gain
// drops at once to just below full scale and comes back smoothly.
//   Mixer mix(2, 44100);
//   mix.setClip(0, samples);  // interleaved frames, as many channels as the output
//   const uint32_t v = mix.play(0, false, 0.8f);
//   mix.mix(out, frames);     // out holds frames * channels samples
// Nothing here is safe to call from two threads at once; the device back end locks around it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Mixer {
 public:
  // The highest output level, just under full scale.
  static constexpr float kCeiling = 0.98f;
  // Voices at once; a play beyond them stays silent.
  static constexpr size_t kMaxVoices = 32;

  explicit Mixer(int channels = 1, int sampleRate = 44100);

  int channels() const { return channels_; }
  void setClip(int clip, std::vector<float> samples);

  // A voice playing the clip from its start; 0 when the clip is unknown or no voice is free.
  uint32_t play(int clip, bool loop, float volume);
  void stop(uint32_t voice);
  void stopAll() { voices_.clear(); }
  bool isPlaying(uint32_t voice) const;
  void setVolume(uint32_t voice, float volume);

  // The next frames of the mix, limited; voices that reach their clip's end are over.
  void mix(float* out, size_t frames);

 private:
  struct Voice {
    uint32_t id;
    int clip;
    size_t at;  // next sample
    bool loop;
    float volume;
  };
  int channels_;
  float recovery_;  // share of the way back to full gain, per frame
  float gain_ = 1;
  std::vector<std::vector<float>> clips_;
  std::vector<Voice> voices_;
  std::vector<float> sum_;
  uint32_t next_ = 1;
};

}  // namespace eng
