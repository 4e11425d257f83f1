#pragma once
// A text in GNU Unifont, placed in the widget's rectangle by its alignment. Texts let
// pointers through to the widget below (a button's caption does not hide the button).
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Image.h"
#include "engine/render/Painter.h"
#include "engine/ui/WidgetGraphic.h"

namespace eng {

template <class T>
class Fields;

class Text : public Behaviour<Text>, public WidgetGraphic {
 public:
  static void declareFields(Fields<Text>& f);

  std::string text;      // UTF-8; "\n" breaks lines
  float fontSize = 32;   // line height in layout units (multiples of 16 stay crisp at 1080)
  Color colour{1, 1, 1, 1};
  HAlign horizontal = HAlign::Center;
  VAlign vertical = VAlign::Middle;

  void setText(std::string s) { text = std::move(s); }

  void paint(Painter& painter, const WidgetBox& box) const override;
  bool blocksPointer() const override { return false; }
  void dump(nlohmann::json& out) const override;
};

}  // namespace eng
