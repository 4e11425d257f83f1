/*
 * Adds all playing voices into one interleaved float buffer, then limits its loudness. Voice
 * positions and gain_ carry over between mix calls, so clips and the limiter's recovery run on
 * smoothly across buffers.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// How quickly the limiter gives the gain back after a loud moment.
constexpr float kRecoverySeconds = 0.15f;
}  // namespace

// recovery_ is the share of the missing gain restored per frame. At 48000 Hz the time constant is
// 7200 frames, after which about 63 percent of a reduction is made good.
Mixer::Mixer(int channels, int sampleRate)
    : channels_(std::max(1, channels)),
      recovery_(1.0f - std::exp(-1.0f / (kRecoverySeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void Mixer::setClip(int clip, std::vector<float> samples) {
  if (clip < 0) return;
  if (clip >= static_cast<int>(clips_.size())) clips_.resize(static_cast<size_t>(clip) + 1);
  // Whole frames only.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels_));
  clips_[static_cast<size_t>(clip)] = std::move(samples);
}

uint32_t Mixer::play(int clip, bool loop, float volume) {
  // Empty clips are refused because a looping voice would wrap to 0 and read a sample that is not
  // there.
  if (clip < 0 || clip >= static_cast<int>(clips_.size()) || clips_[static_cast<size_t>(clip)].empty()) return 0;
  if (voices_.size() >= kMaxVoices) return 0;
  const uint32_t id = next_++;
  voices_.push_back(Voice{id, clip, 0, loop, std::clamp(volume, 0.0f, 1.0f)});
  return id;
}

void Mixer::stop(uint32_t voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool Mixer::isPlaying(uint32_t voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void Mixer::setVolume(uint32_t voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::mix(float* out, size_t frames) {
  const size_t ch = static_cast<size_t>(channels_);
  const size_t n = frames * ch;
  sum_.assign(n, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& clip = clips_[static_cast<size_t>(v.clip)];
    for (size_t i = 0; i < n; ++i) {
      // Tested before each sample, so a loop wraps in mid-buffer without a gap, and a short clip
      // may repeat several times in one call.
      if (v.at >= clip.size()) {
        if (!v.loop) break;
        v.at = 0;
      }
      sum_[i] += clip[v.at++] * v.volume;
    }
  }
  // A clip ending exactly with the buffer is removed now, so isPlaying is false straight after
  // this call.
  std::erase_if(voices_, [&](const Voice& v) { return !v.loop && v.at >= clips_[static_cast<size_t>(v.clip)].size(); });

  for (size_t f = 0; f < frames; ++f) {
    float* s = &sum_[f * ch];
    float peak = 0;
    for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(s[c]));
    gain_ += (1.0f - gain_) * recovery_;
    // The gain drops at once, within the loud frame itself, and recovers slowly: a peak of twice
    // the ceiling sets it to 0.5. One gain for all channels keeps their balance.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    for (size_t c = 0; c < ch; ++c) out[f * ch + c] = std::clamp(s[c] * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace eng
