// The preferences reader: any text gives a set of integer values and the keys left out.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto any = eng::FilePreferences::parse(text, {});
  const auto known = eng::FilePreferences::parse(text, {"JoystickSize", "IsJoystick"});
  // Knowing the keys can only leave more out.
  if (known.object != any.object || known.values.size() > any.values.size()) std::abort();
  for (const auto& [key, value] : known.values) {
    auto it = any.values.find(key);
    if (it == any.values.end() || it->second != value) std::abort();
  }
  return 0;
}
