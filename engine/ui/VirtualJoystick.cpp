/*
 * Turns a held finger, or a scripted reading, into a direction of length at most 1, and draws the
 * knob there. Readings use the rectangle stored by remeasure, while painting uses the box it is
 * given.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectLayout.h"

namespace eng {

void VirtualJoystick::declareFields(Fields<VirtualJoystick>& f) {
  f.on("basePicture", &VirtualJoystick::basePicture)
      .on("knobPicture", &VirtualJoystick::knobPicture)
      .on("knobSize", &VirtualJoystick::knobSize)
      .on("tint", &VirtualJoystick::tint)
      .on("followsScript", &VirtualJoystick::followsScript);
}

namespace {

// Shortens only vectors longer than 1, so small tilts keep their strength: (3, 4) becomes (0.6,
// 0.8).
Vec2 capped(Vec2 v) {
  const float len = v.length();
  return len > 1 ? v * (1 / len) : v;
}

}  // namespace

Vec2 VirtualJoystick::reading() const {
  if (const auto& scripted = engine().input().scriptedJoystick(); scripted && followsScript) return capped(*scripted);
  if (!held_) return {0, 0};
  // The shorter side sets the full tilt: in a 200 by 300 rectangle, 50 pixels right of the centre
  // reads 0.5.
  const float radius = std::min(measured_.w, measured_.h) * 0.5f;
  if (radius <= 0) return {0, 0};
  const Vec2 c = measured_.centre();
  // Output pixels run down; the reading's y runs up.
  return capped(Vec2{(finger_.x - c.x) / radius, (c.y - finger_.y) / radius});
}

void VirtualJoystick::remeasure() {
  measuredOn_ = Canvas::of(engine());
  measured_ = RectLayout::pixelRectOf(object(), measuredOn_);
}

void VirtualJoystick::pointerDown(const PointerContact& c) {
  // A resized window moved every widget: the old measures would read nonsense.
  if (!(Canvas::of(engine()) == measuredOn_)) remeasure();
  // A second finger does not take over from the first.
  if (held_) return;
  held_ = true;
  pointer_ = c.id;
  finger_ = c.pixel;
}

void VirtualJoystick::paint(Painter& painter, const WidgetBox& box) const {
  if (!basePicture.empty()) painter.picture(basePicture, box.pixels, tint);
  if (knobPicture.empty()) return;
  const Rect& r = box.pixels;
  const float knob = std::min(r.w, r.h) * knobSize;
  // A base of 200 with knobSize 0.5 gives a knob of 100 and a travel of 50 each way.
  const float travel = (std::min(r.w, r.h) - knob) * 0.5f;  // the knob stays on the base
  const Vec2 v = reading();
  const Vec2 c = r.centre();
  painter.picture(knobPicture, Rect{c.x + v.x * travel - knob * 0.5f, c.y - v.y * travel - knob * 0.5f, knob, knob},
                  tint);
}

}  // namespace eng
