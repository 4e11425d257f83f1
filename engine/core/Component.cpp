/*
 * Hands a component's routine calls to the engine with the component as owner, and turns compiler
 * type names into the short names components go by.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Engine.h"

namespace eng {

Component::~Component() = default;

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { engine().stopRoutines(*this); }

namespace detail {
// Falls back to the mangled name when demangling fails; "eng::SoundSource" ends as "SoundSource".
std::string demangledTypeName(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : mangled;
  // The demangler allocates its result with malloc, so it is freed here once copied.
  std::free(d);
  // Namespaces are not part of a component's name.
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}
}  // namespace detail

}  // namespace eng
