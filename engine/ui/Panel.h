#pragma once
// A filled rectangle: a background behind other widgets. It stops pointers.
#include "engine/core/Engine.h"
#include "engine/platform/Image.h"
#include "engine/ui/WidgetGraphic.h"

namespace eng {

template <class T>
class Fields;

class Panel : public Behaviour<Panel>, public WidgetGraphic {
 public:
  static void declareFields(Fields<Panel>& f);

  Color colour{0, 0, 0, 0.6f};
  bool blocks = true;

  void paint(Painter& painter, const WidgetBox& box) const override;
  bool blocksPointer() const override { return blocks; }
};

}  // namespace eng
