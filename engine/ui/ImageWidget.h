#pragma once
// A picture by resource name over the widget's rectangle, tinted. A missing picture shows
// the renderer's stand-in. It stops pointers.
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Image.h"
#include "engine/ui/WidgetGraphic.h"

namespace eng {

template <class T>
class Fields;

class ImageWidget : public Behaviour<ImageWidget>, public WidgetGraphic {
 public:
  static void declareFields(Fields<ImageWidget>& f);

  std::string picture;  // empty: a plain rectangle of the tint
  Color tint{1, 1, 1, 1};
  bool preserveAspect = false;  // fitted into the rectangle instead of stretched
  // Nine slices: this many picture pixels along each edge keep their shape (corners) or
  // stretch one way only (edges), each drawn borderUnits layout units per picture pixel.
  // 0: the whole picture stretches.
  int sliceBorder = 0;
  float borderUnits = 4;
  bool blocks = true;

  void setPicture(std::string name) { picture = std::move(name); }

  void paint(Painter& painter, const WidgetBox& box) const override;
  bool blocksPointer() const override { return blocks; }
  void dump(nlohmann::json& out) const override;
};

}  // namespace eng
