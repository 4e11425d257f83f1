// The replay file reader: any bytes are refused with a reason or read, and what is read
// writes back as bytes that read the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const replay::ReplayRead read = replay::ReplayFile::decode(std::string(reinterpret_cast<const char*>(data), size));
  if (!read.file) {
    if (read.why.empty()) std::abort();
    return 0;
  }
  const std::string bytes = read.file->encode();
  const replay::ReplayRead again = replay::ReplayFile::decode(bytes);
  if (!again.file || again.file->encode() != bytes) std::abort();
  return 0;
}
