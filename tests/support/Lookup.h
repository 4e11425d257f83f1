#pragma once
// Objects and components by path, for tests: a missing one fails the test with its path.
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace testing_support {

inline eng::Object& objectAt(eng::Engine& engine, const std::string& path) {
  eng::Object* o = engine.findPath(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

template <class T>
T& componentAt(eng::Engine& engine, const std::string& path) {
  T* c = objectAt(engine, path).get<T>();
  if (!c) throw std::runtime_error("no such component on " + path);
  return *c;
}

}  // namespace testing_support
