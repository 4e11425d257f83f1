/*
 * Paints a string at its layout size converted to whole output pixels, and reports that string in
 * dumps.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

void Text::paint(Painter& painter, const WidgetBox& box) const {
  // Size 32 at 1.5 pixels per unit gives 48.
  const int px = static_cast<int>(std::lround(fontSize * box.pixelsPerUnit.y));
  painter.text(text, px, colour, box.pixels, horizontal, vertical);
}

void Text::dump(nlohmann::json& out) const { out["text"] = text; }

}  // namespace eng
