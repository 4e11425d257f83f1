#pragma once
// Sound synthesis from parameters: oscillators, noise, envelopes, pitch slides, arpeggios and
// note sequences, mixed into one mono clip. The parameters are described in docs/art.md.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

struct Clip {
  int sampleRate = 22050;
  std::vector<float> samples;  // -1 to 1
};

// Throws std::runtime_error with the sound's name on a bad definition.
Clip synthesize(const std::string& name, const nlohmann::json& def, int sampleRate);
bool saveWav(const Clip& clip, const std::filesystem::path& file, std::string* error = nullptr);

// Frequency in Hz of a note name such as "A4", "C#5", "Eb3".
double noteFrequency(const std::string& note);

}  // namespace assetgen
