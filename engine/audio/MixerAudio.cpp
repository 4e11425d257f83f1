/*
 * Plays mixed sound through an SDL device. Clips are decoded once into float samples in the opened
 * device's rate and channel count, so open must succeed before load. From then on the device's
 * callback pulls frames from the mixer and turns them into 16-bit samples. The game's calls and
 * the callback share one mixer, so its clips and voices are touched only under lock_.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // 16-bit samples, the one format the mix below writes; rate and channels as the device has.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  // The size of a frame comes from the channel count the device reported, not the 2 asked for.
  std::unique_ptr<MixerAudio> audio(new MixerAudio(channels, rate));
  // Every voice is mixed here; the mixer's own channels stay unused.
  Mix_HookMusic(&MixerAudio::fill, audio.get());
  return audio;
}

MixerAudio::~MixerAudio() {
  // Unhooked first, so the callback no longer reaches this object when the device closes and the
  // members go.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::load(int clip, const std::string&, const std::filesystem::path& file, const WaveFile&, std::string* error) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return false;
  }
  std::vector<float> samples(chunk->alen / sizeof(int16_t));
  const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
  // Full scale becomes -1 to just under 1: -32768 gives -1, 16384 gives 0.5.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
  Mix_FreeChunk(chunk);
  // Taken only now, so that reading and converting a file never holds up the callback.
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.setClip(clip, std::move(samples));
  return true;
}

void MixerAudio::fill(void* self, unsigned char* stream, int bytes) {
  auto& a = *static_cast<MixerAudio*>(self);
  const size_t samples = static_cast<size_t>(bytes) / sizeof(int16_t);
  // With two channels, 4096 bytes are 2048 samples, or 1024 frames.
  const size_t frames = samples / static_cast<size_t>(a.mixer_.channels());
  std::lock_guard<std::mutex> hold(a.lock_);
  a.scratch_.resize(samples);
  a.mixer_.mix(a.scratch_.data(), frames);
  // Samples left over after the last whole frame are silenced, as mix does not write them.
  std::fill(a.scratch_.begin() + static_cast<std::ptrdiff_t>(frames) * a.mixer_.channels(), a.scratch_.end(), 0.0f);
  for (size_t i = 0; i < samples; ++i) {
    // The limiter's ceiling of 0.98 comes to 32112 here, so the cast stays within 16 bits.
    const auto s = static_cast<int16_t>(std::lround(a.scratch_[i] * 32767.0f));
    std::memcpy(stream + i * sizeof(int16_t), &s, sizeof s);
  }
}

uint32_t MixerAudio::play(int clip, bool loop, float volume) {
  std::lock_guard<std::mutex> hold(lock_);
  return mixer_.play(clip, loop, volume);
}

void MixerAudio::stop(uint32_t voice) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.stop(voice);
}

void MixerAudio::stopAll() {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.stopAll();
}

bool MixerAudio::isPlaying(uint32_t voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  return mixer_.isPlaying(voice);
}

void MixerAudio::setVolume(uint32_t voice, float volume) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.setVolume(voice, volume);
}

}  // namespace eng
