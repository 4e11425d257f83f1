#pragma once
// A small picture of a stage map drawn from its rows, one square of the cell's colour per
// cell, with the base at its place: the custom stages' buttons, whose maps are the player's.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/WidgetGraphic.h"

namespace editor {

class MapPreview : public eng::Behaviour<MapPreview>, public eng::WidgetGraphic {
 public:
  std::vector<std::string> rows;  // none: the empty field
  bool blocks = true;

  void paint(eng::Painter& painter, const eng::WidgetBox& box) const override;
  bool blocksPointer() const override { return blocks; }
};

}  // namespace editor
