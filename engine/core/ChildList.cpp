/*
 * Keeps children in numbered slots, so that one can leave by its number without a search, until
 * compact renumbers them.
 */
#include "engine/core/ChildList.h"

#include "engine/core/Object.h"

namespace eng {

Object* ChildList::operator[](size_t i) const {
  if (!hasBlanks()) return slots_[i];
  for (Object* o : *this)
    if (i-- == 0) return o;
  return nullptr;
}

uint32_t ChildList::add(Object* o) {
  const auto slot = static_cast<uint32_t>(slots_.size());
  slots_.push_back(o);
  if (live_ == 0) first_ = slot;
  last_ = slot;
  ++live_;
  return slot;
}

void ChildList::blank(uint32_t slot) {
  if (slot >= slots_.size() || !slots_[slot]) return;
  slots_[slot] = nullptr;
  --live_;
  if (live_ == 0) {
    // With nothing left, the scans below would find no object to stop at; add sets first_ again.
    first_ = slots_.size();
    last_ = 0;
    return;
  }
  while (slots_[first_] == nullptr) ++first_;
  while (slots_[last_] == nullptr) --last_;
}

void ChildList::compact() {
  size_t to = 0;
  for (Object* o : slots_)
    if (o) {
      // For slots A, null, B, the object B goes from slot 2 to 1.
      o->slot_ = static_cast<uint32_t>(to);
      slots_[to++] = o;
    }
  slots_.resize(to);
  first_ = 0;
  last_ = to ? to - 1 : 0;
}

}  // namespace eng
