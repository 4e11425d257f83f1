/*
 * Stands in for a device by bookkeeping alone: play logs the sound and works out when its voice
 * ends, and the queries compare that end with unscaled time, which runs on while game time is
 * held. No timer ends a voice; finished ones are dropped at the next play.
 */
#include "engine/audio/RecordingAudio.h"

#include <iterator>

namespace eng {

bool RecordingAudio::load(int clip, const std::string& clipName, const std::filesystem::path&, const WaveFile& wave,
                          std::string*) {
  if (clip >= static_cast<int>(clips_.size())) clips_.resize(static_cast<size_t>(clip) + 1);
  clips_[static_cast<size_t>(clip)] = Clip{clipName, wave.seconds};
  return true;
}

uint32_t RecordingAudio::play(int clip, bool loop, float volume) {
  const double now = time_.unscaledTime;
  for (auto it = voices_.begin(); it != voices_.end();)  // forget the voices that are over
    it = !it->second.loop && it->second.ends <= now ? voices_.erase(it) : std::next(it);
  // An unknown clip throws here, before anything is logged or an id is used up.
  const Clip& c = clips_.at(static_cast<size_t>(clip));
  played_.push_back(PlayedSound{c.name, time_.frame, time_.time, loop, volume});
  const uint32_t id = next_++;
  voices_.emplace(id, Voice{now + c.seconds, loop, clip});
  return id;
}

bool RecordingAudio::isPlaying(uint32_t voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && (it->second.loop || time_.unscaledTime < it->second.ends);
}

std::vector<std::string> RecordingAudio::playing() const {
  std::vector<std::string> out;
  // Ids only count up, so the map's order is the order of starting.
  for (const auto& [id, v] : voices_)
    if (isPlaying(id)) out.push_back(clips_.at(static_cast<size_t>(v.clip)).name);
  return out;
}

}  // namespace eng
