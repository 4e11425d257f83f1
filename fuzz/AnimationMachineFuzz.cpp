// The animation machine reader: any text gives a machine or a reason, and every condition
// of a machine names one of its parameters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/anim/AnimationMachine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto machine = eng::AnimationMachine::parse("Fuzz", text, &error);
  if (!machine) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& layer : machine->layers)
    for (const auto& state : layer.states) {
      for (const auto& c : state.when)
        if (c.param < 0 || static_cast<size_t>(c.param) >= machine->params.size()) std::abort();
      (void)state.duration();
    }
  return 0;
}
