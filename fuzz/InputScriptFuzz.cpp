// The input script parser: any text is a script or one error line naming the file and line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runner/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = eng::InputScript::parse(text, "fuzz.txt", error);
  if (!script) {
    if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  int64_t last = 0;
  for (const auto& e : script->events()) {
    if (e.frame < 1 || e.frame < last) std::abort();
    last = e.frame;
  }
  return 0;
}
