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

// Without a seed it takes one from the clock once, so that every run can be played again
// from its seed and the number of generators made so far.
class RandomSource {
 public:
  explicit RandomSource(std::optional<uint64_t> seed = std::nullopt);
  // The next generator: each one made later differs from those before it.
  Random make();
  // A generator of a stream of its own, from the seed alone: making it changes nothing of
  // what make() gives, so a part that is sometimes there and sometimes not (a demo player)
  // leaves everyone else's generators as they would be without it.
  Random makeApart(uint64_t stream) const;

  struct State {
    uint64_t seed = 0;
    uint64_t count = 0;  // generators made so far
  };
  State state() const { return {seed_, count_}; }
  void restore(State s) {
    seed_ = s.seed;
    count_ = s.count;
  }

 private:
  uint64_t seed_;
  uint64_t count_ = 0;
};

}  // namespace eng
