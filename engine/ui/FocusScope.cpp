/*
 * Gives the scope's settings the key names by which a scene file sets them.
 */
#include "engine/ui/FocusScope.h"

#include "engine/scene/Fields.h"

namespace eng {

void FocusScope::declareFields(Fields<FocusScope>& f) {
  f.on("first", &FocusScope::first)
      .on("also", &FocusScope::also)
      .on("onBack", &FocusScope::onBack)
      .on("ring", &FocusScope::ring)
      .on("ringWidth", &FocusScope::ringWidth);
}
}  // namespace eng
