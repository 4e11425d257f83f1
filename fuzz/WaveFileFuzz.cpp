// The WAV reader that checks every sound before it is played: any file is refused with a
// reason or read as samples of a known shape that play for a finite, non-negative time.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader reads files; one per process, rewritten for each input.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("brastovel-fuzz-" + std::to_string(::getpid()) + ".wav");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string why;
  const auto wave = eng::WaveFile::read(file, &why);
  if (!wave) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (wave->channels <= 0 || wave->sampleRate == 0 || wave->dataBytes > size) std::abort();
  if (!std::isfinite(wave->seconds) || wave->seconds < 0) std::abort();
  return 0;
}
