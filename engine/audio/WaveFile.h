#pragma once
// What a WAV file holds, read from its header: enough to check that it can be played and to
// know how long it plays.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

struct WaveFile {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t dataBytes = 0;
  double seconds = 0;

  // Null, with a reason, for a file that is not a playable WAV.
  static std::optional<WaveFile> read(const std::filesystem::path& file, std::string* error);
};

}  // namespace eng
