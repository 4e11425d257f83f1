/*
 * Mixes a running count into each seed, so that generators made within one clock tick still
 * differ.
 */
#include "engine/platform/Random.h"

#include <chrono>

namespace eng {

Random RandomSource::make() {
  ++count_;
  if (seed_) return Random(*seed_ * 0x9E3779B97F4A7C15ull + count_);
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return Random(static_cast<uint64_t>(now) ^ (count_ * 0x9E3779B97F4A7C15ull));
}

}  // namespace eng
