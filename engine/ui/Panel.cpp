/*
 * Fills the widget's whole pixel rectangle with its one colour.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Painter.h"

namespace eng {

void Panel::paint(Painter& painter, const WidgetBox& box) const { painter.fill(box.pixels, colour); }

}  // namespace eng
