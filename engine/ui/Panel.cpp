/*
 * Fills the widget's pixel box with one colour, and declares that colour and the blocks flag as
 * fields.
 */
#include "engine/ui/Panel.h"

#include "engine/scene/Fields.h"
#include "engine/render/Painter.h"

namespace eng {

void Panel::declareFields(Fields<Panel>& f) {
  f.on("colour", &Panel::colour).on("blocks", &Panel::blocks);
}

void Panel::paint(Painter& painter, const WidgetBox& box) const { painter.fill(box.pixels, colour); }

}  // namespace eng
