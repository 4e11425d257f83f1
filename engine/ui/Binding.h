#pragma once
// What a widget does when used: messages to objects. Because the target is a handle, a
// binding inside a template points at the copy's own object after copying.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Message.h"

namespace eng {

struct Binding {
  ObjectRef target;
  std::string message;
  Arg arg;
};

using Bindings = std::vector<Binding>;

// Sends each binding's message in order; a binding whose object is gone is skipped.
void invoke(const Bindings& bindings);

}  // namespace eng
