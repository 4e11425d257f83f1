#pragma once
// Another picture for a widget's image while the widget (this object or the one above it that
// takes the focus) has the keyboard's or a controller's focus: a switch that wears a gold rim
// only then.
#include <string>

#include "engine/core/Engine.h"

namespace eng {

template <class T>
class Fields;

class FocusLook : public Behaviour<FocusLook> {
 public:
  std::string picture;         // without the focus
  std::string focusedPicture;  // with it

  static void declareFields(Fields<FocusLook>& f);
  void update() override;
};

}  // namespace eng
