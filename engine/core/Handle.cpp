/*
 * Resolves object handles through one process-wide table whose slots pair an object with a
 * generation number. Freed slots are reused, so a handle needs both its index and its generation
 * to find its object. While a clone map is active, copying a handle also redirects it from an
 * original to that original's copy.
 */
#include "engine/core/Handle.h"

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace eng {
namespace detail {

const CloneMap* activeCloneMap = nullptr;

ObjectTable& ObjectTable::instance() {
  static ObjectTable table;
  return table;
}

uint32_t ObjectTable::add(Object* o, uint32_t& gen) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // One counter serves all slots: if slot 3 is freed at generation 7 and reused at 12, an old
  // handle (3, 7) no longer matches.
  gen = ++nextGen_;
  slots_[index] = ObjectSlot{o, gen};
  return index;
}

void ObjectTable::release(uint32_t index) {
  if (index == 0 || index >= slots_.size()) return;
  slots_[index] = ObjectSlot{};
  free_.push_back(index);
}

}  // namespace detail

ObjectRef::ObjectRef(Object* object) {
  if (object) {
    index_ = object->id();
    gen_ = object->generation();
  }
}

ObjectRef::ObjectRef(const ObjectRef& other) { assignRemapped(other); }

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
  if (this != &other) assignRemapped(other);
  return *this;
}

void ObjectRef::assignRemapped(const ObjectRef& other) {
  index_ = other.index_;
  gen_ = other.gen_;
  // An object without an entry in the map keeps its original handle.
  if (detail::activeCloneMap && index_ != 0) {
    const Object* target = detail::ObjectTable::instance().lookup(index_, gen_);
    if (Object* copy = target ? detail::activeCloneMap->mapped(target) : nullptr) {
      index_ = copy->id();
      gen_ = copy->generation();
    }
  }
}

Object* ObjectRef::get() const {
  Object* o = detail::ObjectTable::instance().lookup(index_, gen_);
  return (o && !o->removing()) ? o : nullptr;
}

Object* ObjectRef::getEvenIfRemoving() const {
  return detail::ObjectTable::instance().lookup(index_, gen_);
}

}  // namespace eng
