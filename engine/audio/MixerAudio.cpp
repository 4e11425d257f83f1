#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace eng {

namespace {
constexpr int kChannels = 32;  // voices at once; more find no channel and stay silent
int mixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  audio->owner_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
  return audio;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::load(int clip, const std::string&, const std::filesystem::path& file, const WaveFile&, std::string* error) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return false;
  }
  if (clip >= static_cast<int>(chunks_.size())) chunks_.resize(static_cast<size_t>(clip) + 1, nullptr);
  chunks_[static_cast<size_t>(clip)] = chunk;
  return true;
}

uint32_t MixerAudio::play(int clip, bool loop, float volume) {
  Mix_Chunk* chunk = chunks_.at(static_cast<size_t>(clip));
  const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(owner_.size())) return 0;
  Mix_Volume(ch, mixerVolume(volume));
  // Voices whose channels were taken over are gone; keep the table small.
  std::erase_if(channels_, [&](const auto& v) { return owner_[static_cast<size_t>(v.second)] != v.first || v.second == ch; });
  const uint32_t id = next_++;
  owner_[static_cast<size_t>(ch)] = id;
  channels_[id] = ch;
  return id;
}

int MixerAudio::channelOf(uint32_t voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end() || owner_[static_cast<size_t>(it->second)] != voice) return -1;
  return it->second;
}

void MixerAudio::stop(uint32_t voice) {
  if (const int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudio::isPlaying(uint32_t voice) const {
  const int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::setVolume(uint32_t voice, float volume) {
  if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

}  // namespace eng
