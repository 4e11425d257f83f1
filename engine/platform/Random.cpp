/*
 * Turns one seed into many generators, by a running count or by a caller's stream number.
 */
#include "engine/platform/Random.h"

#include <chrono>

namespace eng {

RandomSource::RandomSource(std::optional<uint64_t> seed)
    : seed_(seed ? *seed
                 : static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

Random RandomSource::make() {
  ++count_;
  return Random(seed_ * 0x9E3779B97F4A7C15ull + count_);
}

// Streams that differ only in their top bit get the same generator.
Random RandomSource::makeApart(uint64_t stream) const {
  // Far from every count make() reaches.
  return Random((seed_ ^ 0xD1B54A32D192ED03ull) * 0x9E3779B97F4A7C15ull + (stream | (1ull << 63)));
}

}  // namespace eng
