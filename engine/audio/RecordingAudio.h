#pragma once
// The headless audio back end: nothing is heard; every clip played is written down with the
// frame and time it started, and a voice plays for its clip's length of real time (looping
// ones until stopped), so is-playing answers as on a device.
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

namespace eng {

struct PlayedSound {
  std::string clip;
  int64_t frame = 0;  // the engine's frame count when it started
  double time = 0;    // game time when it started
  bool loop = false;
  float volume = 1;
};

class RecordingAudio : public AudioBackend {
 public:
  explicit RecordingAudio(const Time& time) : time_(time) {}

  const std::vector<PlayedSound>& played() const { return played_; }
  void clearRecord() { played_.clear(); }
  // The clip of each voice playing now, in the order the voices started.
  std::vector<std::string> playing() const;

  const char* name() const override { return "recorder"; }
  bool load(int clip, const std::string& clipName, const std::filesystem::path& file, const WaveFile& wave,
            std::string* error) override;
  uint32_t play(int clip, bool loop, float volume) override;
  void stop(uint32_t voice) override { voices_.erase(voice); }
  void stopAll() override { voices_.clear(); }
  bool isPlaying(uint32_t voice) const override;
  void setVolume(uint32_t, float) override {}

 private:
  struct Clip {
    std::string name;
    double seconds = 0;
  };
  struct Voice {
    double ends;  // real time; looping voices never end
    bool loop;
    int clip;
  };
  const Time& time_;
  std::vector<Clip> clips_;
  std::map<uint32_t, Voice> voices_;
  std::vector<PlayedSound> played_;
  uint32_t next_ = 1;
};

}  // namespace eng
