/*
 * Builds services that need no files: resources has no folders, so lookups find nothing, and ads
 * stays null.
 */
#include "engine/platform/Services.h"

namespace eng {

Services Services::forTests(uint64_t seed) {
  Services s;
  s.log = std::make_shared<MemoryLog>();
  s.random = std::make_shared<RandomSource>(seed);
  s.preferences = std::make_shared<MemoryPreferences>();
  s.resources = std::make_shared<Resources>();
  return s;
}

}  // namespace eng
