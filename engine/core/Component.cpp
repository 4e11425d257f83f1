/*
 * Passes a component's routine calls to its engine, and gives component classes their numbers and
 * readable names.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace eng {

Component::~Component() = default;

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { engine().stopRoutines(*this); }

namespace detail {
uint32_t componentTypeId(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> ids;
  // A known class keeps its number; a new one gets the count so far plus 1, leaving 0 for
  // components without a number.
  auto [it, added] = ids.emplace(type, static_cast<uint32_t>(ids.size() + 1));
  return it->second;
}

std::string demangledTypeName(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : mangled;
  // The demangler allocates its result with malloc; after a failure this frees null, which is
  // harmless.
  std::free(d);
  // Namespaces are not part of a component's name.
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}
}  // namespace detail

}  // namespace eng
