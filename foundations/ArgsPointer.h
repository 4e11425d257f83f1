#pragma once
// The argument box: a message has no result, so the asker sends a box with an empty array
// and the answering component stores a new one-element array into it.
//
//   ArgsPointer<int32_t> lives;
//   tank.send("GetLives", eng::box(lives));
//   int32_t left = lives[0];
//
// The answering operation takes the box by reference: void GetLives(ArgsPointer<int32_t>& box).
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class ArgsPointer {
 public:
  explicit ArgsPointer(std::vector<T> args = {}) : args_(std::move(args)) {}

  const std::vector<T>& Args() const { return args_; }
  // Replaces the array held; the old one is dropped.
  void Args(std::vector<T> args) { args_ = std::move(args); }

  // An index outside the array is the caller's error and throws std::out_of_range.
  typename std::vector<T>::reference operator[](int32_t index) { return args_.at(checked(index)); }
  typename std::vector<T>::const_reference operator[](int32_t index) const { return args_.at(checked(index)); }

 private:
  // Negative indices map to an index that at() refuses.
  static size_t checked(int32_t index) { return index < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(index); }
  std::vector<T> args_;
};
