/*
 * Draws a string in the widget's rectangle, turning the font size from layout units into whole
 * output pixels at each paint.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Fields.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

void Text::declareFields(Fields<Text>& f) {
  f.on("text", &Text::text)
      .on("fontSize", &Text::fontSize)
      .on("colour", &Text::colour)
      .choice("horizontal", &Text::horizontal, {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}})
      .choice("vertical", &Text::vertical, {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}});
}

void Text::paint(Painter& painter, const WidgetBox& box) const {
  // Rounded to the nearest pixel: size 32 at 0.5 pixels per unit gives 16. Only the vertical scale
  // counts.
  const int px = static_cast<int>(std::lround(fontSize * box.pixelsPerUnit.y));
  painter.text(text, px, colour, box.pixels, horizontal, vertical);
}

void Text::dump(nlohmann::json& out) const { out["text"] = text; }

}  // namespace eng
