#pragma once
// The process-wide table behind ObjectRef: slot index -> object and generation. Generations
// come from one counter for the whole process, so a handle from an engine that is gone
// never matches an object of a later engine.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Object;

namespace detail {

struct ObjectSlot {
  Object* object = nullptr;
  uint32_t gen = 0;
};

class ObjectTable {
 public:
  static ObjectTable& instance();
  // Returns the slot index (never 0) and sets gen.
  uint32_t add(Object* o, uint32_t& gen);
  void release(uint32_t index);
  Object* lookup(uint32_t index, uint32_t gen) const {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const ObjectSlot& s = slots_[index];
    return s.gen == gen ? s.object : nullptr;
  }

 private:
  std::vector<ObjectSlot> slots_{1};
  std::vector<uint32_t> free_;
  uint32_t nextGen_ = 0;
};

// While a template is copied: original object -> its copy. The engine runs on one thread.
struct CloneMap {
  std::vector<std::pair<const Object*, Object*>> pairs;  // in the order the copies were made
  std::unordered_map<const Object*, Object*> index;      // the same, for lookups in constant time
  void reserve(size_t n) {
    pairs.reserve(n);
    index.reserve(n);
  }
  void add(const Object* from, Object* to) {
    pairs.emplace_back(from, to);
    index.emplace(from, to);
  }
  Object* mapped(const Object* o) const {
    auto it = index.find(o);
    return it == index.end() ? nullptr : it->second;
  }
};
extern const CloneMap* activeCloneMap;

}  // namespace detail
}  // namespace eng
