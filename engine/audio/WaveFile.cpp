/*
 * Walks a RIFF/WAVE file chunk by chunk to learn its format and playing time without loading the
 * samples. The walk stops at the first data chunk, so the format chunk must come before it. Each
 * failure returns null through one helper, which stores the reason if the caller passed somewhere
 * to put it.
 */
#include "engine/audio/WaveFile.h"

#include <fstream>

namespace eng {

namespace {
// Far above any sound's rate, and within an int.
constexpr uint32_t kMaxSampleRate = 1'000'000;
// The top byte is made unsigned before its shift, as 128 or more would reach an int's sign bit.
uint32_t u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

std::optional<WaveFile> failed(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}
}  // namespace

std::optional<WaveFile> WaveFile::read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return failed(error, "cannot be read");
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
    return failed(error, "not a WAV file");

  WaveFile w;
  bool haveFormat = false, haveData = false;
  int blockAlign = 0;
  unsigned char chunk[8];
  while (!haveData && in.read(reinterpret_cast<char*>(chunk), 8)) {
    const std::string id(reinterpret_cast<char*>(chunk), 4);
    const uint32_t size = u32(chunk + 4);
    // Worked out before the body is read, so the walk can move on from anywhere inside it: a size
    // of 5 skips 6 bytes.
    const std::streamoff next = static_cast<std::streamoff>(in.tellg()) + size + (size & 1);  // chunks are padded to even sizes
    if (id == "fmt ") {
      unsigned char f[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return failed(error, "format chunk cut short");
      const uint16_t tag = u16(f);
      if (tag != 1 && tag != 3 && tag != 0xFFFE) return failed(error, "compressed samples");
      w.channels = u16(f + 2);
      const uint32_t rate = u32(f + 4);
      if (rate > kMaxSampleRate) return failed(error, "a sample rate out of range");
      w.sampleRate = static_cast<int>(rate);
      blockAlign = u16(f + 12);
      w.bitsPerSample = u16(f + 14);
      if (w.channels == 0 || w.sampleRate == 0 || blockAlign == 0) return failed(error, "format chunk without samples");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return failed(error, "samples before their format");
      // A cut-off file plays what is there.
      const std::streamoff at = in.tellg();
      in.seekg(0, std::ios::end);
      const std::streamoff there = in.tellg() - at;
      w.dataBytes = static_cast<uint32_t>(std::min<std::streamoff>(size, there));
      haveData = true;
    }
    // Passes over chunks of other kinds, and whatever a format chunk holds beyond its first 16
    // bytes.
    in.seekg(next);
  }
  if (!haveFormat) return failed(error, "no format chunk");
  if (!haveData) return failed(error, "no samples");
  // The whole-number division drops an incomplete last block: 176402 bytes in blocks of 4 at 44100
  // Hz make 44100 blocks, so 1 second. Neither divisor can be 0, as the format check refused that.
  w.seconds = static_cast<double>(w.dataBytes / blockAlign) / w.sampleRate;
  return w;
}

}  // namespace eng
