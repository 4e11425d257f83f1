#include "engine/ui/Binding.h"

#include "engine/core/Object.h"

namespace eng {

void invoke(const Bindings& bindings) {
  // A copy: a receiver may change the widget's bindings, or remove the widget.
  const Bindings todo = bindings;
  for (const Binding& b : todo)
    if (Object* o = b.target.get()) o->send(b.message, b.arg);
}

}  // namespace eng
