/*
 * Turns presses, drags and key steps into a value, and moves the fill and handle to match. Input
 * goes through setValue, which limits the value, places the parts and then notifies;
 * setValueWithoutNotify leaves out the last step. The range may run backwards, with minValue above
 * maxValue.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/Fields.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/ui/RectLayout.h"

namespace eng {

void Slider::declareFields(Fields<Slider>& f) {
  f.on("minValue", &Slider::minValue)
      .on("maxValue", &Slider::maxValue)
      .on("value", &Slider::value)
      .on("wholeNumbers", &Slider::wholeNumbers)
      .on("onValueChanged", &Slider::onValueChanged)
      .on("fill", &Slider::fill)
      .on("handle", &Slider::handle)
      .on("interactable", &Slider::interactable)
      .on("endZone", &Slider::endZone)
      .on("keyStep", &Slider::keyStep)
      .on("handleInset", &Slider::handleInset);
}

float Slider::clamp(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = clamp(v);
  // Compared after clamping, so dragging on past an end notifies nobody again.
  if (v == value) return;
  value = v;
  place();
  invoke(onValueChanged);
}

void Slider::setValueWithoutNotify(float v) {
  value = clamp(v);
  place();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Both differences change sign in a backwards range: from 10 to 0, the value 8 gives -2 / -10 =
  // 0.2.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::drag(const PointerContact& c) {
  if (!interactable || c.box.w <= 0) return;
  // With a width of 200 and endZone 0.1, x from 20 to 180 covers the range, and 60 gives 0.25. The
  // cap of 0.49 keeps the divisor below above zero.
  const float zone = std::clamp(endZone, 0.0f, 0.49f) * c.box.w;
  const float t = std::clamp((c.pixel.x - c.box.x - zone) / (c.box.w - 2 * zone), 0.0f, 1.0f);
  setValue(minValue + t * (maxValue - minValue));
}

bool Slider::step(int direction) {
  if (!interactable) return false;
  const float size = keyStep > 0 ? keyStep : wholeNumbers ? 1 : std::fabs(maxValue - minValue) / 10;
  // A positive direction moves towards maxValue, even where that lowers the value.
  const float towards = maxValue >= minValue ? 1.0f : -1.0f;
  setValue(value + static_cast<float>(direction) * towards * size);
  return true;
}

void Slider::place() {
  const float t = normalizedValue();
  // From handleInset at the left end to handleInset short of the right one.
  const float shift = handleInset * (1 - 2 * t);
  if (Object* f = fill.get())
    if (auto* l = f->get<RectLayout>()) {
      l->anchorMax.x = t;
      l->setOffsetMax({shift, l->offsetMax().y});
    }
  if (Object* h = handle.get())
    if (auto* l = h->get<RectLayout>()) {
      l->anchorMin.x = l->anchorMax.x = t;
      l->anchoredPosition.x = shift;
    }
}

void Slider::dump(nlohmann::json& out) const { out["value"] = value; }

}  // namespace eng
