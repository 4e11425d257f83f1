#pragma once
// A sound on an object: a scene author sets the clip's resource name and whether it loops;
// components play and stop it.
//   auto& shot = tank.add<eng::SoundSource>("Shot");
//   shot.play();  shot.isPlaying();  shot.stop();
// Playing again starts the clip over. Hiding or removing the object stops it, except that
// a source marked outlivesObject that does not loop plays on to its end once its object is
// removed (a button's click as the button's scene goes); a hidden object's source does not
// play.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class SoundSource : public Behaviour<SoundSource> {
 public:
  std::string clip;
  bool loop = false;
  float volume = 1;  // 0 to 1
  bool outlivesObject = false;

  SoundSource() = default;
  explicit SoundSource(std::string clipName, bool looping = false) : clip(std::move(clipName)), loop(looping) {}
  // A copy has the same settings and is silent until played.
  SoundSource(const SoundSource& other)
      : Behaviour<SoundSource>(other),
        clip(other.clip),
        loop(other.loop),
        volume(other.volume),
        outlivesObject(other.outlivesObject) {}
  SoundSource& operator=(const SoundSource&) = delete;

  void play();
  void stop();
  bool isPlaying() const;
  void setVolume(float v);

  void onDisable() override;

 private:
  AudioSystem* audio() const;
  uint32_t voice_ = 0;
};

}  // namespace eng
