#pragma once
// The ordered list of an object's children (and of the engine's roots).
//
// Removing or moving an object away only blanks its slot, in constant time; the blanks leave
// the list at the end of the frame, all at once. Reading never changes the list, and walking
// it stays valid whatever the walk removes, moves or adds: the walk skips what left since it
// began and stops where the list ended when it began.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace eng {

class Object;

class ChildList {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Object*;
    using difference_type = std::ptrdiff_t;
    using pointer = Object* const*;
    using reference = Object* const&;
    iterator() = default;
    iterator(const std::vector<Object*>* slots, size_t at, size_t end) : slots_(slots), at_(at), end_(end) { skip(); }
    reference operator*() const { return (*slots_)[at_]; }
    iterator& operator++() {
      ++at_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    // Every end compares equal to every iterator that has run out.
    bool operator==(const iterator& o) const { return done() == o.done() && (done() || at_ == o.at_); }

   private:
    bool done() const { return !slots_ || at_ >= end_ || at_ >= slots_->size(); }
    void skip() {
      while (!done() && (*slots_)[at_] == nullptr) ++at_;
    }
    const std::vector<Object*>* slots_ = nullptr;
    size_t at_ = 0, end_ = 0;
  };
  using const_iterator = iterator;
  using value_type = Object*;
  using size_type = size_t;

  iterator begin() const { return iterator(&slots_, first_, slots_.size()); }
  iterator end() const { return iterator(); }
  size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  Object* front() const { return live_ ? slots_[first_] : nullptr; }
  Object* back() const { return live_ ? slots_[last_] : nullptr; }
  // The i-th listed object: constant time while the list has no blanks (between frames).
  Object* operator[](size_t i) const;
  std::vector<Object*> toVector() const { return std::vector<Object*>(begin(), end()); }
  operator std::vector<Object*>() const { return toVector(); }  // NOLINT: a copy of the list reads naturally
  friend bool operator==(const ChildList& a, const std::vector<Object*>& b) { return a.toVector() == b; }

  // The engine's side: each object keeps its slot (see Object::slot_).
  // Adds at the end; returns the slot.
  uint32_t add(Object* o);
  // Blanks a slot.
  void blank(uint32_t slot);
  bool hasBlanks() const { return live_ != slots_.size(); }
  // Closes up the blanks, telling each object its new slot.
  void compact();
  // Slots with blanks, for the engine's walks in reverse.
  const std::vector<Object*>& slots() const { return slots_; }

 private:
  std::vector<Object*> slots_;
  size_t live_ = 0;
  // The first and the last slot that are not blank, kept in step with each change, so that
  // taking the front or the back one by one stays linear.
  size_t first_ = 0;
  size_t last_ = 0;
};

}  // namespace eng
