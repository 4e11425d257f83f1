/*
 * Builds the menu's widgets in code: widget() and screen() create a child object with its layout,
 * text() and image() add one drawn component, and the button() overloads stack these into a whole
 * button. A press travels through bindings: the button's onPress and onRelease send messages to
 * the PressLook on the same object, which then changes its image. The builders return references,
 * so a caller can adjust what was built.
 */
#include "frontend/MenuKit.h"

#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace menukit {

void PressLook::look(const std::string& name, eng::Color c) {
  if (auto* image = object().get<eng::ImageWidget>()) {
    // An empty name keeps the picture already there, so a button that sets only the tints darkens
    // without a swap.
    if (!name.empty()) image->picture = name;
    image->tint = c;
  }
}

eng::Object& widget(eng::Engine& e, const std::string& name, eng::Object& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                    eng::Vec2 at, eng::Vec2 size) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, anchor, pivot, at, size);
  return o;
}

eng::Object& screen(eng::Engine& e, const std::string& name, eng::Object& parent) {
  eng::Object& o = e.create(name, &parent);
  o.add<eng::RectLayout>().stretch();
  return o;
}

eng::Text& text(eng::Object& o, float size, eng::Color colour, eng::HAlign h, const std::string& initial) {
  auto& t = o.add<eng::Text>();
  t.text = initial;
  t.fontSize = size;
  t.colour = colour;
  t.horizontal = h;
  return t;
}

eng::ImageWidget& image(eng::Object& o, const std::string& picture) {
  auto& img = o.add<eng::ImageWidget>();
  img.picture = picture;
  return img;
}

eng::Binding click(eng::Object& clicks) { return {clicks.ref(), "playSound", {}}; }

eng::FocusScope& focusScope(eng::Object& screen, eng::Object* first) {
  auto& scope = screen.add<eng::FocusScope>();
  if (first) scope.first = first->ref();
  scope.ring = kGold;
  return scope;
}

eng::Object& button(eng::Engine& e, const std::string& name, eng::Object& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                    eng::Vec2 at, eng::Vec2 size, float fontSize, const std::string& caption) {
  eng::Object& o = widget(e, name, parent, anchor, pivot, at, size);
  auto& back = image(o, "ButtonBack");
  back.sliceBorder = 8;
  back.borderUnits = 4;
  auto& look = o.add<PressLook>();
  look.picture = "ButtonBack";
  look.pressedPicture = "ButtonBackPressed";
  auto& b = o.add<eng::ButtonWidget>();
  // Both bindings aim at the button's own object, where PressLook answers to these two names; a
  // message renamed there must be renamed here too.
  b.onPress = {{o.ref(), "Pressed", {}}};
  b.onRelease = {{o.ref(), "Released", {}}};
  eng::Object& label = e.create("Caption", &o);
  label.add<eng::RectLayout>().stretch({0, 4}, {0, 0});  // the bevel's shadow sits at the bottom
  text(label, fontSize, kInk, eng::HAlign::Center, caption);
  return o;
}

eng::Object& button(eng::Engine& e, const std::string& name, eng::Object& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                    eng::Vec2 at, eng::Vec2 size, eng::Object* clicks, eng::Object& target, const std::string& message,
                    float fontSize, const std::string& caption, eng::Arg arg) {
  eng::Object& o = button(e, name, parent, anchor, pivot, at, size, fontSize, caption);
  // The result of get() needs no check, because the overload called just above adds the
  // ButtonWidget to the object it returns.
  auto& b = *o.get<eng::ButtonWidget>();
  if (clicks) b.onClick.push_back(click(*clicks));
  b.onClick.push_back({target.ref(), message, std::move(arg)});
  return o;
}

}  // namespace menukit
