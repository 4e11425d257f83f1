#pragma once
// The menu look shared by the screens built after the start screen: the colours, widgets by
// anchor and size, gold buttons with captions that darken while held, and the focus scope.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/platform/Image.h"
#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Binding.h"

namespace eng {
class Text;
class ImageWidget;
class FocusScope;
}  // namespace eng

namespace menukit {

// Swaps a button's background, or darkens its picture, while a pointer holds it.
struct PressLook : eng::Behaviour<PressLook> {
  std::string picture, pressedPicture;
  eng::Color tint{1, 1, 1, 1}, pressedTint{1, 1, 1, 1};

  static void declareFields(eng::Fields<PressLook>& f) {
    f.on("picture", &PressLook::picture)
        .on("pressedPicture", &PressLook::pressedPicture)
        .on("tint", &PressLook::tint)
        .on("pressedTint", &PressLook::pressedTint);
  }
  static void declareMessages(eng::Messages<PressLook>& m) {
    m.on("Pressed", &PressLook::Pressed).on("Released", &PressLook::Released);
  }
  void Pressed() { look(pressedPicture, pressedTint); }
  void Released() { look(picture, tint); }
  void look(const std::string& name, eng::Color c);
};

constexpr eng::Color kNight{0.055f, 0.063f, 0.09f, 1};
constexpr eng::Color kGold{1, 0.82f, 0.3f, 1};
constexpr eng::Color kWhite{0.95f, 0.93f, 0.88f, 1};
constexpr eng::Color kInk{0.2f, 0.1f, 0.02f, 1};  // captions on the gold buttons
constexpr eng::Color kRed{1, 0.42f, 0.36f, 1};
constexpr eng::Color kDim{0.02f, 0.02f, 0.04f, 0.62f};
constexpr eng::Color kFrame{0.353f, 0.384f, 0.455f, 1};
constexpr float kTopRow = 104;  // the middle of the row along the top edge, from the top

eng::Object& widget(eng::Engine& e, const std::string& name, eng::Object& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                    eng::Vec2 at, eng::Vec2 size);
eng::Object& screen(eng::Engine& e, const std::string& name, eng::Object& parent);
eng::Text& text(eng::Object& o, float size, eng::Color colour, eng::HAlign h = eng::HAlign::Center,
                const std::string& initial = "");
eng::ImageWidget& image(eng::Object& o, const std::string& picture);
// The menu's click, on the scene's Sound object.
eng::Binding click(eng::Object& clicks);
eng::FocusScope& focusScope(eng::Object& screen, eng::Object* first);

// A gold button with a caption (a word or a sign) under "Caption"; onClick is left to the
// caller.
eng::Object& button(eng::Engine& e, const std::string& name, eng::Object& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                    eng::Vec2 at, eng::Vec2 size, float fontSize, const std::string& caption = "");
// The same, sending message (with its argument) to target, after the click when clicks is given.
eng::Object& button(eng::Engine& e, const std::string& name, eng::Object& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                    eng::Vec2 at, eng::Vec2 size, eng::Object* clicks, eng::Object& target, const std::string& message,
                    float fontSize, const std::string& caption = "", eng::Arg arg = {});

}  // namespace menukit
