#pragma once
// Pseudo-random generators. Each component that needs one asks the source for its own;
// the source seeds them from the clock, or from a given seed for repeatable runs.
#include <cstdint>
#include <optional>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed) : gen_(seed) {}
  // A whole number from min (inclusive) to max (exclusive), uniformly.
  int range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }
  // A float from 0 (inclusive) to 1 (exclusive).
  float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }

 private:
  std::mt19937_64 gen_;
};

class RandomSource {
 public:
  explicit RandomSource(std::optional<uint64_t> seed = std::nullopt) : seed_(seed) {}
  Random make();

 private:
  std::optional<uint64_t> seed_;
  uint64_t count_ = 0;
};

}  // namespace eng
